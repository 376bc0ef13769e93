/*
 * Drives an AnimationState over a small test rig in fixed time steps and checks both what it
 * reports and how it poses the skeleton. Update moves the tracks on by the step, and Apply then
 * writes their pose into the skeleton, so a test reads bones and slots only after an Apply.
 * Complete and event callbacks are gathered in one list, in the order they arrive, and counted by
 * name. The expected figures rest on the rig's own data: "swing" lasts 1 s with its "hit" at 0.4
 * s, "hide" lasts 0.5 s, and "lift" turns the hand by 40 degrees in 1 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AnimationState.h"
#include "platform/Skeleton.h"
#include "SkeletonTestData.h"

using namespace engine;

namespace {

// A rig's state and skeleton, with every callback written down as it comes.
struct SkeletonState : ::testing::Test {
    // Declared first because the state and the skeleton below are both built from it. The log must
    // likewise precede the state, which is handed its address.
    std::shared_ptr<const SkeletonData> data = skeletontest::rig();
    Log log;
    AnimationState state{data, &log};
    Skeleton skeleton{data};
    struct Call {
        std::string what;  // "complete" or the event's name
        int track;
        std::string animation;
        float trackTime;
    };
    std::vector<Call> calls;

    void SetUp() override {
        // Name and time are copied out during the callback, so the tests can read them later
        // without touching the entry, which may have been replaced by then.
        state.AddCompleteListener([this](int track, TrackEntry& e) {
            calls.push_back({"complete", track, e.animationName(), e.trackTime()});
        });
        state.AddEventListener([this](int track, TrackEntry& e, const AnimationEvent& ev) {
            calls.push_back({ev.name, track, e.animationName(), e.trackTime()});
        });
    }
    // Frames of `dt` seconds for `seconds`, posing the skeleton after each like the component does.
    void play(float seconds, float dt = 0.1f) {
        // Adding a half rounds to the nearest whole frame. Without it a quotient such as 3.05 /
        // 0.05 could come out just under 61 and lose the last frame to truncation.
        int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) step(dt);
    }
    // A step of 0 poses the skeleton without moving time, which several tests use to see the pose
    // of an animation just set.
    void step(float dt) {
        state.Update(dt);
        state.Apply(skeleton);
    }
    int count(const std::string& what) const {
        int n = 0;
        for (auto& c : calls) n += c.what == what;
        return n;
    }
    // The bone must exist in the rig: the pointer is used without a check.
    float rotation(const char* bone) { return skeleton.FindBone(bone)->rotation; }
};

TEST_F(SkeletonState, LoopCompletesAtEachLoopEndAndFiresItsEventOncePerPass) {
    TrackEntry* e = state.SetAnimation(0, "swing", true);
    ASSERT_TRUE(e);
    EXPECT_EQ(state.GetCurrent(0), e);
    EXPECT_EQ(e->animationName(), "swing");
    EXPECT_TRUE(e->loop);
    // 61 steps end 0.05 s into the fourth pass, so three passes are complete and the fourth has
    // not yet reached its event.
    play(3.05f, 0.05f);
    ASSERT_EQ(count("complete"), 3);
    ASSERT_EQ(count("hit"), 3);
    // Each on the frame whose time passes it: the event at 0.4 of each pass, completes at 1, 2, 3.
    std::vector<float> hits, completes;
    for (auto& c : calls) (c.what == "hit" ? hits : completes).push_back(c.trackTime);
    for (int pass = 0; pass < 3; ++pass) {
        // Track time runs on across loops, so pass 1 has its hit near 1.4. A callback may come up
        // to one step of 0.05 s late, and the 1e-4 allows for rounding in the summed steps.
        EXPECT_GE(hits[pass], pass + 0.4f - 1e-4f);
        EXPECT_LT(hits[pass], pass + 0.45f + 1e-4f);
        EXPECT_GE(completes[pass], pass + 1.f - 1e-4f);
        EXPECT_LT(completes[pass], pass + 1.05f + 1e-4f);
    }
    EXPECT_EQ(calls[0].track, 0);
    EXPECT_EQ(calls[0].animation, "swing");
    // Unlike track time, animation time wraps at the loop end: 3.05 becomes 0.05.
    EXPECT_NEAR(e->animationTime(), 0.05f, 1e-3f);
}

TEST_F(SkeletonState, OneShotCompletesOnceAndHoldsItsLastPose) {
    state.SetAnimation(0, "swing", false);
    play(3.f);
    EXPECT_EQ(count("complete"), 1);
    EXPECT_EQ(count("hit"), 1);
    // The finished entry stays current, which is what keeps its last pose applied two seconds
    // after the end.
    TrackEntry* e = state.GetCurrent(0);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isComplete());
    EXPECT_FLOAT_EQ(e->animationTime(), 1.f);
    EXPECT_NEAR(skeleton.FindBone("arm")->x, 3.f, 1e-4f);  // setup 1 + the last key's 2
}

TEST_F(SkeletonState, EventsFireOnTheFrameThatPassesThemWhateverTheStep) {
    struct Case {
        const char* what;
        std::vector<float> steps;
        int hits;
    };
    // The single step of 2.5 s passes the event at 0.4, 1.4 and 2.4, hence three hits. The fourth
    // case steps on to 0.9 s and must not fire again what it passed at 0.5.
    const std::vector<Case> cases = {
        {"short of it", {0.39f}, 0},
        {"landing on it", {0.2f, 0.2f}, 1},
        {"stepping past it", {0.3f, 0.3f}, 1},
        {"then on, in the same pass", {0.5f, 0.2f, 0.2f}, 1},
        {"two passes in one step", {2.5f}, 3},
        {"a zero step first", {0.f, 0.f, 0.45f}, 1},
    };
    for (const auto& c : cases) {
        // The fixture is shared by all cases, so the calls are dropped and the animation set anew,
        // which puts the track back at time 0.
        calls.clear();
        state.SetAnimation(0, "swing", true);
        for (float dt : c.steps) step(dt);
        EXPECT_EQ(count("hit"), c.hits) << c.what;
    }
}

TEST_F(SkeletonState, SettingTheSameAnimationAgainRestartsIt) {
    TrackEntry* first = state.SetAnimation(0, "swing", false);
    play(0.6f);
    EXPECT_EQ(count("hit"), 1);
    TrackEntry* again = state.SetAnimation(0, "swing", false);
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_FLOAT_EQ(again->trackTime(), 0.f);
    play(0.6f);
    // Only a restart gives a second hit. Had the one-shot gone on from 0.6 s, it would have
    // reached its end at 1 s with the event already behind it.
    EXPECT_EQ(count("hit"), 2);
}

TEST_F(SkeletonState, UnknownNamesAndTracksAreRefusedWithOneLine) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(state.SetAnimation(0, "dance", true), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("has no animation \"dance\""), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);

    testing::internal::CaptureStderr();
    // Valid tracks run from 0 to kTracks - 1, so this is the first index past the end and the next
    // line tries the one before the start.
    EXPECT_EQ(state.SetAnimation(AnimationState::kTracks, "swing", true), nullptr);
    EXPECT_EQ(state.AddAnimation(-1, "swing", true), nullptr);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no track"), std::string::npos) << err;
    // The refused calls have left track 0 empty, and asking for a track out of range yields null
    // as well.
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(99), nullptr);
}

TEST_F(SkeletonState, QueuedAnimationStartsWhenTheCurrentOneEnds) {
    state.SetAnimation(0, "hide", false);
    TrackEntry* next = state.AddAnimation(0, "swing", true);
    ASSERT_TRUE(next);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "hide");
    play(0.6f);  // hide lasts 0.5 s
    ASSERT_EQ(state.GetCurrent(0), next);
    EXPECT_NEAR(next->trackTime(), 0.1f, 1e-4f);  // the rest of the step is the next one's
    EXPECT_EQ(count("complete"), 1);
    // On an empty track it plays at once.
    TrackEntry* lift = state.AddAnimation(1, "lift", false);
    ASSERT_TRUE(lift);
    EXPECT_EQ(state.GetCurrent(1), lift);
}

TEST_F(SkeletonState, EmptyAnimationFadesTheTrackOut) {
    state.SetAnimation(0, "pose", true);  // holds the hand at +60
    step(0.f);
    EXPECT_FLOAT_EQ(rotation("hand"), 60.f);
    TrackEntry* empty = state.SetEmptyAnimation(0, 0.4f);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmptyAnimation());
    EXPECT_EQ(state.GetCurrent(0), empty);
    // The empty animation takes over evenly during 0.4 s. After 0.1 s the hand keeps three
    // quarters of its 60 degrees, which is 45, and it loses 15 more with each further step.
    const std::vector<std::pair<float, float>> fade = {{0.1f, 45.f}, {0.1f, 30.f}, {0.1f, 15.f}};
    for (auto [dt, want] : fade) {
        step(dt);
        EXPECT_NEAR(rotation("hand"), want, 1e-3f);
    }
    step(0.1f);
    EXPECT_NEAR(rotation("hand"), 0.f, 1e-3f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);  // the track is empty once the fade is over

    // With no mix the track lets go at once.
    state.SetAnimation(0, "pose", true);
    state.SetEmptyAnimation(0, 0.f);
    // Apply alone, without an Update, already has to drop the pose. The track itself is checked
    // for being empty only after the zero step below.
    state.Apply(skeleton);
    EXPECT_FLOAT_EQ(rotation("hand"), 0.f);
    step(0.f);
    EXPECT_EQ(state.GetCurrent(0), nullptr);
}

TEST_F(SkeletonState, DefaultMixFadesFromTheLastAnimation) {
    state.defaultMix = 0.2f;
    state.SetAnimation(0, "pose", true);
    step(0.f);
    state.SetAnimation(1, "still", false);
    state.SetAnimation(0, "lift", false);  // lifts the hand from 0 to 40 over 1 s
    step(0.1f);
    // Half way through the mix: pose (60) and lift (4) weigh alike.
    EXPECT_NEAR(rotation("hand"), 60.f * 0.5f * 0.5f + 4.f * 0.5f, 1e-3f);
    step(0.1f);
    // At 0.2 s the mix is over, so lift alone decides the angle: 40 * 0.2 = 8.
    EXPECT_NEAR(rotation("hand"), 8.f, 1e-3f);
    EXPECT_EQ(state.GetCurrent(0)->mixingFrom(), nullptr);
}

TEST_F(SkeletonState, TrackOneOverlaysOnlyWhatItKeys) {
    state.SetAnimation(0, "swing", true);
    state.SetAnimation(1, "lift", false);
    play(0.5f);
    EXPECT_NEAR(rotation("arm"), 90.f, 1e-3f);  // track 0's
    EXPECT_NEAR(rotation("hand"), 20.f, 1e-3f);  // track 1's
    EXPECT_EQ(skeleton.FindSlot("eyes")->attachmentName, "eyes_closed");
    EXPECT_EQ(skeleton.FindSlot("arm")->attachmentName, "arm");

    // Nothing else keys the hand or the eyes, so they fall back to the setup pose on the next
    // Apply. The arm keeps its 90 degrees because no time passes.
    state.ClearTrack(1);
    state.Apply(skeleton);
    EXPECT_NEAR(rotation("hand"), 0.f, 1e-3f);
    EXPECT_EQ(skeleton.FindSlot("eyes")->attachmentName, "eyes");
    EXPECT_NEAR(rotation("arm"), 90.f, 1e-3f);

    state.ClearTracks();
    state.Apply(skeleton);
    EXPECT_NEAR(rotation("arm"), 0.f, 1e-3f);
}

TEST_F(SkeletonState, AttachmentKeysHideAndTheSetupPoseReturns) {
    state.SetAnimation(0, "hide", false);
    play(0.2f);
    EXPECT_EQ(skeleton.FindSlot("arm")->attachmentName, "arm");
    play(0.1f);
    // The key that empties the slot lies after 0.2 s and no later than 0.3 s.
    EXPECT_EQ(skeleton.FindSlot("arm")->attachmentName, "");
    EXPECT_FALSE(skeleton.CurrentAttachment(data->FindSlotIndex("arm")));
    state.SetAnimation(0, "swing", true);
    step(0.f);
    EXPECT_EQ(skeleton.FindSlot("arm")->attachmentName, "arm");
}

TEST_F(SkeletonState, ListenersMayChangeTheTracks) {
    // Like the chest and the hostage: at the end of one animation, the next one is set.
    state.AddCompleteListener([this](int track, TrackEntry& e) {
        if (e.animationName() == "hide") state.SetAnimation(track, "swing", true);
    });
    state.SetAnimation(0, "hide", false);
    play(0.6f);
    ASSERT_TRUE(state.GetCurrent(0));
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "swing");
    // The listener replaces the track from inside the callback, yet the call on record still has
    // to name the animation that ended.
    EXPECT_EQ(calls.back().animation, "hide");
    play(0.5f);
    EXPECT_EQ(count("hit"), 1);
}

TEST_F(SkeletonState, RemovedListenersHearNothing) {
    int heard = 0;
    int id = state.AddEventListener([&](int, TrackEntry&, const AnimationEvent&) { ++heard; });
    state.SetAnimation(0, "swing", true);
    play(0.5f);
    state.RemoveListener(id);
    play(1.f);
    // The event passes at 0.4 s and at 1.4 s. The removed listener heard the first only, while the
    // fixture's own heard both.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(count("hit"), 2);
}

TEST_F(SkeletonState, TimeScalesMultiply) {
    state.timeScale = 2.f;
    TrackEntry* e = state.SetAnimation(0, "swing", true);
    e->timeScale = 0.5f;
    play(0.3f);
    // The two scales cancel out, 2 * 0.5 = 1, so track time matches the time played.
    EXPECT_NEAR(e->trackTime(), 0.3f, 1e-4f);
    state.timeScale = 0.f;
    play(1.f);
    EXPECT_NEAR(e->trackTime(), 0.3f, 1e-4f);
}

}  // namespace
