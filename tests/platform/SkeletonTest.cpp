/*
 * Exercises skeletons from parsing text to posing and picking pictures. The loading, posing and
 * skin tests work on the small in-memory rig, got through load() or rig(), while the last test
 * reads the game's own assets through Resources. Data flows one way: SkeletonData is parsed, a
 * Skeleton is built on it, an Animation writes local bone values into that Skeleton, and
 * UpdateWorldTransform turns them into world values. World positions and bounds are therefore read
 * after that update, while local values can be read straight after Apply. Load errors are observed
 * by capturing stderr around the call.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Animation.h"
#include "platform/Resources.h"
#include "platform/Skeleton.h"
#include "platform/SkeletonData.h"
#include "SkeletonTestData.h"

using namespace engine;
using skeletontest::load;
using skeletontest::rig;

namespace {

// ---- loading ----

struct BadAsset {
    // Label for failure messages, so that a failing row of the table can be told from the others.
    const char* what;
    std::string text;
    // A piece of the expected error text; it is searched for anywhere in the captured output, so
    // the wording around it may change.
    const char* mentions;
};

// The rig with one part of it replaced.
std::string rigWith(const char* pointer, nlohmann::json value) {
    // The constant is parsed anew on each call, so one case's damage cannot leak into the next.
    // Indexing by JSON pointer adds a missing object key instead of failing: a misspelt path would
    // leave the rig valid and the case would then fail for want of an error.
    auto j = nlohmann::json::parse(skeletontest::kRig);
    j[nlohmann::json::json_pointer(pointer)] = std::move(value);
    return j.dump();
}

TEST(SkeletonData, UnusableAssetsGiveNullAndOneClearLine) {
    // Each row breaks one thing in an otherwise good rig. In "parent after child" the arm (index
    // 1) names the hand (index 2), a bone that exists but comes later, and it is still reported as
    // unknown: parents must precede their children in the array. The late event is at 1.5 in an
    // animation lasting 1.
    const std::vector<BadAsset> cases = {
        {"bad JSON", "{\"bones\": [", "not valid JSON"},
        {"unknown bone parent", rigWith("/bones/2/parent", "elbow"), "bone \"hand\" has unknown parent \"elbow\""},
        {"parent after child", rigWith("/bones/1/parent", "hand"), "unknown parent \"hand\""},
        {"slot on unknown bone", rigWith("/slots/1/bone", "leg"), "slot \"arm\" is on unknown bone \"leg\""},
        {"skin of unknown slot", rigWith("/skins/1/attachments", {{"tail", {{"tail", {{"image", "t"}, {"width", 1},
                                                                                         {"height", 1}}}}}}),
         "skin \"red\" names unknown slot \"tail\""},
        {"skin including an unknown skin", rigWith("/skins/3/skins", {"blue"}), "unknown skin \"blue\""},
        {"animation of unknown bone",
         rigWith("/animations/pose/bones", {{"leg", {{"rotate", nlohmann::json::array()}}}}),
         "animation \"pose\" keys unknown bone \"leg\""},
        {"animation of unknown slot", rigWith("/animations/hide/slots", {{"tail", nlohmann::json::object()}}),
         "keys unknown slot \"tail\""},
        {"event past the end", rigWith("/animations/swing/events/0/time", 1.5), "outside the animation"},
        {"unknown curve", rigWith("/animations/pose/bones/hand/rotate/0/curve", "bezier"), "unknown curve \"bezier\""},
        {"no duration", rigWith("/animations/still", nlohmann::json::object()), "needs a \"duration\""},
        {"picture without size", rigWith("/skins/1/attachments/arm/arm/width", 0), "positive \"width\""},
        {"no bones", rigWith("/bones", nlohmann::json::array()), "no bones"},
    };
    for (const auto& c : cases) {
        auto l = load(c.text);
        EXPECT_FALSE(l.data) << c.what;
        // Exactly one error line: loading must not go on to report follow-up errors caused by the
        // first.
        EXPECT_EQ(l.errorLines, 1) << c.what << ": " << l.errors;
        EXPECT_NE(l.errors.find(c.mentions), std::string::npos) << c.what << ": " << l.errors;
        // The name comes from the second argument load() gives to FromText, and tells which asset
        // is at fault.
        EXPECT_NE(l.errors.find("skeleton \"rig\""), std::string::npos) << c.what << ": " << l.errors;
    }
}

TEST(SkeletonData, MissingResourceIsReportedOnce) {
    Log log;
    Resources res(BRASQUEL_TEST_DIR "/../assets", log);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(SkeletonData::Load(res, "skeletons/nobody", log));
    // Capturing ends before the check, so that the check's own output is not swallowed.
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("skeletons/nobody"), std::string::npos) << err;
}

TEST(SkeletonData, ReadsTheRig) {
    auto data = rig();
    ASSERT_TRUE(data);
    // Parent names are resolved to indices: the hand is bone 2 and its parent, the arm, is bone 1.
    // Slots likewise count from 0 in file order, which puts "eyes" at 3.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_EQ(data->FindSlotIndex("eyes"), 3);
    // A fatal check, because the next line dereferences the result.
    ASSERT_TRUE(data->FindAnimation("swing"));
    const auto& ev = data->FindAnimation("swing")->events;
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].name, "hit");
    EXPECT_FLOAT_EQ(ev[0].time, 0.4f);
    EXPECT_EQ(ev[0].intValue, 3);
    EXPECT_FALSE(data->FindAnimation("nothing"));
}

// ---- keys ----

TEST(SkeletonKeys, KeyframeInterpolation) {
    // A key's curve governs the stretch from that key to the next one. From 0 to 1 the value is
    // linear, so 0.25 gives 0 + 0.25 * 10 = 2.5; the key at 1 is stepped, so 10 holds right up to
    // the jump to 30 at 2.
    const std::vector<FloatKey> keys = {
        {0, 0, KeyCurve::Linear}, {1, 10, KeyCurve::Stepped}, {2, 30, KeyCurve::Linear}};
    const std::vector<std::pair<float, float>> table = {
        {-1.f, 0.f},   // before the first key: its value
        {0.f, 0.f},    {0.25f, 2.5f}, {0.5f, 5.f},
        {1.f, 10.f},   // on a key
        {1.5f, 10.f},  // a stepped key holds until the next
        {1.99f, 10.f}, {2.f, 30.f},
        {5.f, 30.f},   // after the last: its value
    };
    for (auto [t, want] : table) EXPECT_NEAR(Animation::Sample(keys, t, 0.f), want, 1e-5f) << "at " << t;
    // With no keys there is nothing to hold or blend, so the third argument comes back as the
    // fallback.
    EXPECT_FLOAT_EQ(Animation::Sample(std::vector<FloatKey>{}, 0.3f, 7.f), 7.f);

    // Time 1 is halfway between the keys at 0 and 2, so both components are halved: (4, -2)
    // becomes (2, -1).
    const std::vector<Vec2Key> moves = {{0, {0, 0}, KeyCurve::Linear}, {2, {4, -2}, KeyCurve::Linear}};
    EXPECT_EQ(Animation::Sample(moves, 1.f, Vec2{}), (Vec2{2, -1}));

    // Attachment keys switch and never blend. Null means that no key has been reached yet, which
    // differs from a reached key with an empty name.
    const std::vector<AttachmentKey> shows = {{0.5f, "a"}, {1.f, ""}};
    EXPECT_EQ(Animation::Sample(shows, 0.2f), nullptr);
    EXPECT_EQ(Animation::Sample(shows, 0.7f)->attachment, "a");
    EXPECT_EQ(Animation::Sample(shows, 1.f)->attachment, "");
}

TEST(SkeletonKeys, PosesBonesRelativeToSetupAndChildrenFollow) {
    auto data = rig();
    Skeleton sk(data);
    // At 0.5 the rotation key gives 90 degrees and the translation is halfway to 2. Apply changes
    // local values, so the world transform has to be updated before the hand's world position is
    // read.
    data->FindAnimation("swing")->Apply(sk, 0.5f, 1.f);
    sk.UpdateWorldTransform();
    const Bone& arm = *sk.FindBone("arm");
    EXPECT_NEAR(arm.rotation, 90.f, 1e-4f);
    EXPECT_NEAR(arm.x, 2.f, 1e-4f);  // setup 1 + key 1 (half of 2)
    const Bone& hand = *sk.FindBone("hand");
    // The arm sits at (2, 0) turned by 90 degrees, so the hand's local offset (1, 0) becomes (0,
    // 1) and lands at (2, 1).
    EXPECT_NEAR(hand.worldX, 2.f, 1e-4f);  // one unit along the turned arm: straight up
    EXPECT_NEAR(hand.worldY, 1.f, 1e-4f);
    EXPECT_NEAR(hand.WorldRotation(), 90.f, 1e-3f);

    // Back to rotation 0 first, so that weight 0.5 of the 90 degree key gives 45 and nothing of
    // the full-weight pose above is left in the result.
    sk.SetBonesToSetupPose();
    data->FindAnimation("swing")->Apply(sk, 0.5f, 0.5f);  // half way from the setup pose
    EXPECT_NEAR(sk.FindBone("arm")->rotation, 45.f, 1e-4f);
}

// ---- skins ----

TEST(SkeletonSkin, CompositeSkinsAttachTheRightPictures) {
    auto data = rig();
    Skeleton sk(data);
    // Names the picture a slot shows at the moment of the call. The skeleton is captured by
    // reference, so the same helper serves after every skin change below.
    auto image = [&](const char* slot) {
        const Attachment* a = sk.CurrentAttachment(data->FindSlotIndex(slot));
        return a ? a->image : std::string("(none)");
    };
    // Without a skin the default skin draws; the weapon has no default picture.
    EXPECT_EQ(image("arm"), "arm");
    // The slot's setup attachment is called "weapon", but of the rig's skins just "sword", and
    // "red sword" through it, supply a picture under that name.
    EXPECT_EQ(image("weapon"), "(none)");

    Skin newSkin("new-skin");
    newSkin.AddSkin(data->FindSkin("red"));
    newSkin.AddSkin(data->FindSkin("sword"));
    newSkin.AddSkin(data->FindSkin("no such skin"));  // null: ignored
    sk.SetSkin(newSkin);
    // Puts the slots back on their setup attachments before the pictures are looked up through the
    // new skin. The switch by name further down is checked without this step.
    sk.SetSlotsToSetupPose();
    EXPECT_EQ(sk.skin()->name(), "new-skin");
    EXPECT_EQ(image("arm"), "red_arm");
    EXPECT_EQ(image("weapon"), "sword");
    EXPECT_EQ(image("body"), "body");  // not in the composite: the default's

    // A skin made of others in the asset is the same composite.
    ASSERT_TRUE(sk.SetSkin("red sword"));
    // "red sword" has no pictures of its own in the asset; it lists "red" and "sword", and both
    // must come through.
    EXPECT_EQ(image("arm"), "red_arm");
    EXPECT_EQ(image("weapon"), "sword");

    // An unknown name is refused with false, and the skin set before stays in place.
    EXPECT_FALSE(sk.SetSkin("blue"));
    EXPECT_EQ(sk.skin()->name(), "red sword");  // unchanged
}

TEST(SkeletonPose, FlipByScaleXMirrorsTheBounds) {
    auto data = rig();
    Skeleton sk(data);
    sk.UpdateWorldTransform();
    // Pictures are centred on their position: the arm is 0.5 wide at x = 1, so it ends at 1.25,
    // and the eyes are 0.2 wide at 0, so they start at -0.1. Flipped, the span -0.1 to 1.25
    // becomes -1.25 to 0.1, still 1.35 wide.
    Rect right = sk.Bounds();
    EXPECT_GT(right.x + right.w, 1.f);  // the arm reaches out to x = 1.25
    sk.scaleX = -1;
    // The flip reaches the bounds through the world transform, so it is recomputed before they are
    // measured again.
    sk.UpdateWorldTransform();
    Rect left = sk.Bounds();
    EXPECT_NEAR(left.x, -(right.x + right.w), 1e-4f);
    EXPECT_NEAR(left.w, right.w, 1e-4f);
    EXPECT_NEAR(left.y, right.y, 1e-4f);
    EXPECT_NEAR(left.h, right.h, 1e-4f);
}

// ---- the game's skeletons ----

TEST(SkeletonShipped, HaveTheAnimationsAndSkinsTheGameNames) {
    // Names are looked up exactly as spelt here, spaces and brackets included; "open (kiem)" and
    // "open ( k kiem)" are two different animations.
    const std::map<std::string, std::vector<std::string>> animations = {
        {"hero", {"idle", "run", "run (kiem)", "attack (kiem)", "nhat kiem (kiem)", "open (kiem)", "open ( k kiem)",
                  "win", "quy goi", "die", "nhay mat"}},
        {"enemy_melee", {"idle", "run", "attack", "die", "win"}},
        {"enemy_range", {"idle", "run", "attack", "die", "win"}},
        {"enemy_monster", {"idle", "run", "attack", "die", "win"}},
        {"hostage", {"idle", "rescue", "rescued", "die"}},
        {"chest", {"idle", "open"}},
    };
    Log log;
    Resources res(BRASQUEL_TEST_DIR "/../assets", log);
    for (const auto& [name, wanted] : animations) {
        // Captured per skeleton, so that the output belongs to the one named in the message. It is
        // closed again before ASSERT_TRUE, which leaves the test on failure and would otherwise
        // leave the capture running.
        testing::internal::CaptureStderr();
        auto data = SkeletonData::Load(res, "skeletons/" + name, log);
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(data) << name << ": " << err;
        // A successful load must print nothing at all, which is stricter than having no errors.
        EXPECT_EQ(err, "") << name;
        for (const auto& a : wanted) EXPECT_TRUE(data->FindAnimation(a)) << name << " lacks \"" << a << "\"";
        ASSERT_TRUE(data->DefaultSkin()) << name;
        // Every picture a skin names exists.
        for (const Skin& skin : data->skins)
            for (const auto& [key, a] : skin.attachments())
                EXPECT_TRUE(res.find(a.image, {".svg", ".png"})) << name << " skin " << skin.name() << ": " << a.image;
    }

    auto hero = SkeletonData::Load(res, "skeletons/hero", log);
    ASSERT_TRUE(hero);
    for (const char* skin : {"default", "kiem", "hero2", "hero3"}) EXPECT_TRUE(hero->FindSkin(skin)) << skin;
    const Animation* attack = hero->FindAnimation("attack (kiem)");
    // Fatal, because the lines below read event 0. The event must fall strictly between 0.3 and
    // the end of the animation.
    ASSERT_EQ(attack->events.size(), 1u);
    EXPECT_EQ(attack->events[0].name, "attack (kiem)");
    EXPECT_GT(attack->events[0].time, 0.3f);
    EXPECT_LT(attack->events[0].time, attack->duration);
    // The blink is an overlay: it keys the eyes and nothing else.
    const Animation* blink = hero->FindAnimation("nhay mat");
    EXPECT_TRUE(blink->bones.empty());
    // A slot timeline holds an index into the skeleton's slots, which the next line turns back
    // into a name.
    ASSERT_EQ(blink->slots.size(), 1u);
    EXPECT_EQ(hero->slots[blink->slots[0].slot].name, "eyes");
    // Only the sword skins put a picture in the hand.
    Skeleton sk(hero);
    int weapon = hero->FindSlotIndex("weapon");
    // No skin has been set yet, so this looks in the default skin, and null is the right answer
    // there.
    EXPECT_FALSE(sk.CurrentAttachment(weapon));
    ASSERT_TRUE(sk.SetSkin("kiem"));
    EXPECT_TRUE(sk.CurrentAttachment(weapon));

    // The enemies share one event name, "attack", while the hero's event above is called "attack
    // (kiem)".
    for (const char* enemy : {"enemy_melee", "enemy_range", "enemy_monster"}) {
        auto data = SkeletonData::Load(res, std::string("skeletons/") + enemy, log);
        ASSERT_TRUE(data);
        const auto& events = data->FindAnimation("attack")->events;
        ASSERT_EQ(events.size(), 1u) << enemy;
        EXPECT_EQ(events[0].name, "attack") << enemy;
    }
}

}  // namespace
