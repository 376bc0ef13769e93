/*
 * Loads Tiled maps through the session loader and checks what comes out: places, colliders,
 * template values and references for good maps, and a named error with no objects left behind for
 * bad ones. The Levels fixture registers two small components under the names the maps use, and
 * its tests read the results back through them. Text builders make maps in memory, and a table of
 * broken ones feeds a single parameterised test. The last tests start the game's executable to
 * check the shipped levels and the exported Tiled types.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/TestEngine.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/EdgeCollider2D.h"
#include "platform/Engine.h"
#include "platform/PolygonCollider2D.h"
#include "platform/PolygonRenderer.h"
#include "platform/SpriteRenderer.h"
#include "session/LevelList.h"
#include "session/LevelLoader.h"
#include "session/TiledTypes.h"

using namespace engine;

namespace {

// Declared apart from the fixture because its name table below has to be specialised outside the
// unnamed namespace, and before the registry first uses the type.
enum class Quest { None, Collect, OpenChest };

}  // namespace

template <> struct engine::EnumNames<Quest> {
    static const std::vector<std::pair<std::string, Quest>>& list() {
        // A function-local static is built on first use and lives until the program ends, so the
        // returned reference stays good for any caller.
        static const std::vector<std::pair<std::string, Quest>> names{
            {"NONE", Quest::None}, {"COLLECT", Quest::Collect}, {"OPEN_CHEST", Quest::OpenChest}};
        return names;
    }
};

namespace {

// Stands in for the game's level root component.
struct LevelRoot : Component {
    // Starts as None, so finding OpenChest after a load proves that the map's own property was
    // written to the root.
    Quest questType = Quest::None;
    GameObject* trHostage = nullptr;
};

// Carries a field of each kind the tests need: number, text, whole number, reference, colour and
// vector. The defaults differ from the values in the maps, so a field the loader skipped can be
// told from one it set.
struct Probe : Component {
    float speed = 1.f;
    std::string label;
    // Registered as required, so a map object of type Probe that leaves it out is an error; rows
    // of the broken table that aim at another field of a Probe give it a value first or break
    // before it matters.
    int count = 0;
    GameObject* target = nullptr;
    Color tint;
    Vec2 aim;
};

const std::string kFixtures = BRASQUEL_TEST_DIR "/session/fixtures";

// Each test gets its own engine and data folder, so objects and registrations do not carry over.
// The folder is declared first and therefore outlives the engine.
class Levels : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    Engine engine{enginetest::headlessConfig(dir.path, kFixtures)};
    Levels() {
        // The registered name is what the loader looks up for the level root, whatever the C++
        // type is called. The registration has to be done before a map is loaded.
        engine.registry()
            .add<LevelRoot>("MapLevelManager")
            .field("questType", &LevelRoot::questType)
            .object("trHostage", &LevelRoot::trHostage);
        // The strings are the property names the maps may use; a name that is not among them, such
        // as "wobble", is refused.
        engine.registry()
            .add<Probe>("Probe")
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("count", &Probe::count, true)
            .object("target", &Probe::target)
            .field("tint", &Probe::tint)
            .field("aim", &Probe::aim);
    }
    // Destroyed objects may still be in the engine's list, so they are left out. A failed load can
    // then be compared with the count taken before it.
    std::size_t liveObjects() const {
        std::size_t n = 0;
        for (auto& o : engine.objects()) n += o->destroyed() ? 0 : 1;
        return n;
    }
};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    // The tolerance of 1e-4 units is a hundredth of a pixel at 100 px a unit. Both axes are
    // reported, and the label tells the calls apart, since each failure points to these two lines.
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// One map holds a sample of each shape, so that the change of axes, the anchor and the collider
// type are checked together. Expected places follow x = (px - 200) / 100 and y = (200 - py) / 100.
TEST_F(Levels, ShapesBecomeCollidersAtTheirWorldPlaces) {
    std::vector<PrefabError> errors;
    GameObject* root = session::loadLevelFile(engine, "levels/shapes.tmj", &errors);
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0].describe());
    // The file name carries no level number, so the root takes the bare name without folder or
    // extension.
    EXPECT_EQ(root->name, "shapes");
    // Searches at any depth, so it works for nested objects too. The expectation is not fatal
    // because a fatal one cannot be used in a lambda that returns a value.
    auto find = [&](const char* n) {
        GameObject* o = root->FindDescendant(n);
        EXPECT_NE(o, nullptr) << n;
        return o;
    };

    // The map is 400 x 400 px: its centre is the world origin, 100 px a unit, y up.
    GameObject* floor = find("Floor");
    // The centre in the map is pixel (200, 320): (200 - 200) / 100 = 0 and (200 - 320) / 100 =
    // -1.2. The drawn 200 x 40 px become 2 x 0.4 units.
    expectNear(floor->position(), {0, -1.2f}, "rectangle at its centre");
    ASSERT_NE(floor->GetComponent<BoxCollider2D>(), nullptr);
    expectNear(floor->GetComponent<BoxCollider2D>()->size(), {2, 0.4f}, "box size");

    GameObject* ball = find("Ball");
    // Pixel (65, 65) gives (65 - 200) / 100 = -1.35 and (200 - 65) / 100 = 1.35. The radius of
    // 0.25 means a circle 50 px across.
    expectNear(ball->position(), {-1.35f, 1.35f}, "ellipse at its centre");
    ASSERT_NE(ball->GetComponent<CircleCollider2D>(), nullptr);
    EXPECT_FLOAT_EQ(ball->GetComponent<CircleCollider2D>()->radius(), 0.25f);
    EXPECT_TRUE(ball->GetComponent<CircleCollider2D>()->isTrigger());
    // The counterpart of the ball: the trigger flag comes from the object and is not given to
    // every collider.
    EXPECT_FALSE(floor->GetComponent<BoxCollider2D>()->isTrigger());

    GameObject* ramp = find("Ramp");
    expectNear(ramp->position(), {1, 1}, "polygon at its origin");
    ASSERT_NE(ramp->GetComponent<PolygonCollider2D>(), nullptr);
    auto pts = ramp->GetComponent<PolygonCollider2D>()->points();
    ASSERT_EQ(pts.size(), 3u);
    // Points are relative to the object, not to the world. In the next one, 50 px downwards in
    // Tiled becomes y = -0.5, since the vertical axis is turned over for points as well as for
    // places.
    expectNear(pts[1], {0.5f, 0}, "polygon point");
    expectNear(pts[2], {0, -0.5f}, "polygon point below");

    GameObject* rail = root->FindDescendant("Rail");
    ASSERT_NE(rail, nullptr);
    EXPECT_FALSE(rail->activeSelf()) << "hidden in Tiled, inactive in the game";
    ASSERT_NE(rail->GetComponent<EdgeCollider2D>(), nullptr);
    expectNear(rail->GetComponent<EdgeCollider2D>()->points()[1], {1, 0}, "polyline point");

    // Tiled turns clockwise about the top-left corner; the game turns counter-clockwise.
    GameObject* tilted = find("Tilted");
    expectNear(tilted->position(), {-0.1f, -0.5f}, "rotated rectangle centre");
    // A quarter turn clockwise in Tiled is +90 there and -90 here. Because the turn is about a
    // corner, the centre moves with it, so the place above is right only if the rotation is
    // applied before the centre is taken.
    EXPECT_NEAR(tilted->rotation(), -90.f, 1e-4);

    GameObject* spawn = find("Spawn");
    expectNear(spawn->position(), {0, 2}, "point");
    // A point with no type has no area to cover, so it must not be given a collider; it serves as
    // a place or as the target of a reference.
    EXPECT_TRUE(spawn->components().empty());
}

// Loads the same map by its name without the extension, so this also shows that both spellings are
// accepted.
TEST_F(Levels, ParentsTemplatesReferencesAndTheRootComeOutAsAuthored) {
    std::vector<PrefabError> errors;
    GameObject* root = session::loadLevelFile(engine, "levels/shapes", &errors);
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0].describe());

    GameObject* floor = root->FindChild("Floor");
    ASSERT_NE(floor, nullptr);
    GameObject* tip = floor->FindChild("Tip");
    ASSERT_NE(tip, nullptr) << "a child by its parent's name";
    // The parent's centre is (0, -1.2), so a child at world (0.1, -1) has the local place (0.1 -
    // 0, -1 + 1.2) = (0.1, 0.2). Parenting must not shift what the designer drew.
    expectNear(tip->localPosition(), {0.1f, 0.2f}, "local to the parent");
    expectNear(tip->position(), {0.1f, -1.f}, "world stays where it was drawn");

    GameObject* box = root->FindChild("Box1");
    ASSERT_NE(box, nullptr);
    GameObject* lid = box->FindChild("Lid");
    ASSERT_NE(lid, nullptr) << "a child by an object property, parent later in the file";
    // Box1 is at (-1.6, 1.8), so the lid lies 0.2 above it. It can only be attached once all
    // objects are known, as the box comes after it in the map.
    expectNear(lid->position(), {-1.6f, 2.f}, "lid");

    // The template's values with the map's laid over them, and its collider resized rather than doubled.
    auto probes = box->GetComponents<Probe>();
    // A second Probe here would mean the map's values went to a new component instead of the one
    // the template brought.
    ASSERT_EQ(probes.size(), 1u);
    // The template holds 3.5 for this field and the map 7.5, so the map's value must be the one
    // that was applied last.
    EXPECT_FLOAT_EQ(probes[0]->speed, 7.5f);
    EXPECT_EQ(probes[0]->label, "crate");
    EXPECT_EQ(box->tag, "Chest");
    auto boxes = box->GetComponents<BoxCollider2D>();
    ASSERT_EQ(boxes.size(), 1u);
    expectNear(boxes[0]->size(), {0.8f, 0.4f}, "template collider resized");
    expectNear(box->position(), {-1.6f, 1.8f}, "template at the rectangle's centre");

    GameObject* plank = root->FindChild("Plank");
    ASSERT_NE(plank, nullptr);
    ASSERT_NE(plank->GetComponent<PolygonRenderer>(), nullptr);
    auto fill = plank->GetComponent<PolygonRenderer>()->points;
    ASSERT_EQ(fill.size(), 4u);
    expectNear(fill[2], {2, 0.2f}, "fill follows the rectangle");

    GameObject* watcher = root->FindChild("Watcher");
    GameObject* spawn = root->FindChild("Spawn");
    ASSERT_NE(watcher, nullptr);
    auto* probe = watcher->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    // The required field is given in the map, so this object loads; the broken table holds the
    // same type without it.
    EXPECT_EQ(probe->count, 2);
    EXPECT_EQ(probe->target, spawn) << "an object property becomes a reference";
    // The alpha byte comes first. With alpha 128 and full red the text starts #80FF00; read as
    // red, green, blue, alpha it would give a red of about 0.5 and a green of 1, and both lines
    // would fail.
    EXPECT_NEAR(probe->tint.r, 1.f, 1e-3);
    EXPECT_NEAR(probe->tint.g, 0.f, 1e-3);
    EXPECT_NEAR(probe->tint.a, 128 / 255.f, 1e-3) << "Tiled writes #AARRGGBB";
    expectNear(probe->aim, {1.5f, 0}, "a vec2 class with a member left at its default");

    auto* level = root->GetComponent<LevelRoot>();
    ASSERT_NE(level, nullptr);
    // Properties of the map itself go to the component on the level root. The enum is matched by
    // its name in the table near the top, the hostage by the id of an object in the map.
    EXPECT_EQ(level->questType, Quest::OpenChest);
    EXPECT_EQ(level->trHostage, spawn);
}

TEST(LevelNames, FollowTheFileName) {
    // The digits are read as a decimal number and leading zeros are dropped: 012 gives 12, where
    // an octal reading would give 10. A name without the level pattern is kept as it is.
    EXPECT_EQ(session::levelRootName("levels/level_012.tmj"), "Level 12");
    EXPECT_EQ(session::levelRootName("level_1.tmj"), "Level 1");
    EXPECT_EQ(session::levelRootName("levels/level_000.tmj"), "Level 0");
    EXPECT_EQ(session::levelRootName("levels/bonus_cave.tmj"), "bonus_cave");
}

// A 400 x 400 px map with these objects (and map properties).
std::string mapWith(const std::string& objects, const std::string& properties = "[]") {
    return R"({"type":"map","width":10,"height":10,"tilewidth":40,"tileheight":40,"infinite":false,
               "properties":)" + properties + R"(,
               "layers":[{"id":1,"name":"L","type":"objectgroup","objects":[)" + objects + "]}]}";
}

struct Broken {
    const char* what;
    std::string text;
    const char* object;    // as the error names it
    const char* property;
    const char* says = "";  // a part of the message, where the place alone does not show the fault
};

// A map whose head (the keys before "layers") is `head`, with one object layer of these objects.
std::string mapHead(const std::string& head, const std::string& objects = "") {
    // Leaves the head to the caller, so that a row can add or spoil a key there that mapWith
    // fixes.
    return "{" + head + R"(,"layers":[{"id":1,"name":"L","type":"objectgroup","objects":[)" + objects + "]}]}";
}
// The keys a map needs for its size, without braces, so that rows can append more keys after it.
const std::string kSize = R"("type":"map","width":10,"height":10,"tilewidth":40,"tileheight":40)";

// Group layers inside each other, `depth` deep, each moved by `offset` px, around one object layer.
std::string nestedGroups(int depth, const std::string& objects = "", int offset = 0) {
    // The opening and closing parts grow in the same loop, so they balance at any depth.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        // Offsets add up from group to group. With 16 groups of 900000 px and an object at 900000
        // px the sum is 15300000 px, about 153000 units. Sixteen is also the deepest nesting
        // allowed, so that row fails on the position and not on the depth.
        open += R"({"name":"G","type":"group","offsetx":)" + std::to_string(offset) + R"(,"layers":[)";
        close += "]}";
    }
    return "{" + kSize + R"(,"layers":[)" + open + R"({"name":"L","type":"objectgroup","objects":[)" + objects +
           "]}" + close + "]}";
}

// Objects 1..n, each the parent of the next.
std::string parentChain(int n) {
    std::string objects;
    for (int i = 1; i <= n; ++i) {
        if (i > 1) objects += ",";
        objects += R"({"id":)" + std::to_string(i) + R"(,"name":"N)" + std::to_string(i) +
                   R"(","point":true,"x":10,"y":10)";
        // The first object has no parent and each later one names the id before it, so object i
        // has i - 1 ancestors. With a limit of 64, N65 is the last that fits and N66, with 65, is
        // the first refused.
        if (i > 1) objects += R"(,"properties":[{"name":"parent","type":"object","value":)" + std::to_string(i - 1) + "}]";
        objects += "}";
    }
    return mapWith(objects);
}

// A template's values lie under the object's own; its picture stands for a rectangle when placed by
// its top-left corner and for a point otherwise.
TEST_F(Levels, ObjectsFromTiledTemplatesTakeTheTemplatesValuesUnderTheirOwn) {
    // The template paths are relative to the map's folder: from levels/ they lead to tiled/. The
    // first object has no name or type of its own, so both have to come from the template, while
    // its speed is set in both places.
    std::string text = mapWith(
        R"({"id":1,"template":"../tiled/Crate.tj","x":40,"y":80,"width":80,"height":40,)"
        R"("properties":[{"name":"speed","type":"float","value":9}]},)"
        R"({"id":2,"name":"Flag","template":"../tiled/Marker.tj","x":200,"y":200},)"
        R"({"id":3,"name":"Plain","template":"../tiled/Bare.tj","x":100,"y":100})");
    std::vector<PrefabError> errors;
    GameObject* root = session::loadLevelText(engine, text, "levels/templated.tmj", &errors);
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0].describe());

    GameObject* box = root->FindChild("Box");
    ASSERT_NE(box, nullptr) << "the template's name";
    auto* probe = box->GetComponent<Probe>();
    ASSERT_NE(probe, nullptr) << "the template's type";
    EXPECT_FLOAT_EQ(probe->speed, 9.f) << "the object's own property wins";
    EXPECT_EQ(probe->label, "from the template") << "the template's property where the object has none";
    auto* boxCollider = box->GetComponent<BoxCollider2D>();
    ASSERT_NE(boxCollider, nullptr);
    expectNear(boxCollider->size(), {0.8f, 0.4f}, "a top-left picture is the rectangle it covers");
    // The rectangle runs from (40, 80) to (120, 120) px, so its centre is (80, 100), which gives
    // (-1.2, 1). Taken as a point it would have been at (-1.6, 1.2).
    expectNear(box->position(), {-1.2f, 1.f}, "at the rectangle's centre");

    GameObject* flag = root->FindChild("Flag");
    ASSERT_NE(flag, nullptr);
    expectNear(flag->position(), {0, 0}, "a bottom-anchored picture marks its anchor");
    ASSERT_NE(flag->GetComponent<BoxCollider2D>(), nullptr);
    // Nothing was drawn to resize it to, so the collider keeps the size it has in the template.
    expectNear(flag->GetComponent<BoxCollider2D>()->size(), {1, 1}, "a point keeps the template's collider");

    GameObject* plain = root->FindChild("Plain");
    ASSERT_NE(plain, nullptr) << "a template without a picture";
    expectNear(plain->position(), {-1, 1}, "its point");
}

// A template's sprite that has a size of its own (a stone's block) is stretched over the rectangle
// the object is drawn as; one drawn at its natural size (a pin's, which runs on into the wall) keeps
// it; a size the designer gives the object wins over the rectangle; a template made from a sized one
// without a size of its own is still sized.
TEST_F(Levels, ASizedSpriteIsStretchedOverItsRectangle) {
    // Each object is drawn as 80 x 40 px at the same spot, so any difference in the resulting size
    // comes from the template or from the object's own property.
    std::string text = mapWith(
        R"({"id":1,"name":"Stretched","template":"../tiled/Block.tj","x":0,"y":0,"width":80,"height":40},)"
        R"({"id":2,"name":"Natural","template":"../tiled/Plank.tj","x":0,"y":0,"width":80,"height":40},)"
        R"({"id":3,"name":"Given","template":"../tiled/Block.tj","x":0,"y":0,"width":80,"height":40,)"
        R"("properties":[{"name":"SpriteRenderer.size","type":"class","propertytype":"vec2","value":{"x":0.5,"y":0.5}}]},)"
        R"({"id":4,"name":"Derived","template":"../tiled/PaintedBlock.tj","x":0,"y":0,"width":80,"height":40})");
    std::vector<PrefabError> errors;
    GameObject* root = session::loadLevelText(engine, text, "levels/sprites.tmj", &errors);
    ASSERT_NE(root, nullptr) << (errors.empty() ? "" : errors[0].describe());
    auto sizeOf = [&](const char* name) {
        GameObject* o = root->FindChild(name);
        EXPECT_NE(o, nullptr) << name;
        auto* sprite = o ? o->GetComponent<SpriteRenderer>() : nullptr;
        EXPECT_NE(sprite, nullptr) << name;
        // A negative size matches no expectation, so a missing object or sprite fails the
        // comparison without a null pointer being followed.
        return sprite ? sprite->size : Vec2{-1, -1};
    };
    expectNear(sizeOf("Stretched"), {0.8f, 0.4f}, "the rectangle it is drawn as");
    // Zero means that no size was set; a stretched sprite would read 0.8 x 0.4 here.
    expectNear(sizeOf("Natural"), {0, 0}, "no size: the sprite's own");
    expectNear(sizeOf("Given"), {0.5f, 0.5f}, "the object's own size");
    expectNear(sizeOf("Derived"), {0.8f, 0.4f}, "a template over a sized one keeps its size");
}

// Takes the fixture's registrations along, so each row meets a fresh engine that knows LevelRoot
// and Probe.
class BrokenLevels : public Levels, public ::testing::WithParamInterface<Broken> {};

// Checks four promises for each row: no root is returned, the first error names the place, as many
// error lines are logged as errors returned, and the count of live objects is back to what it was.
TEST_P(BrokenLevels, NameFileObjectAndPropertyLogOnceAndLeaveNothing) {
    const Broken& c = GetParam();
    std::size_t before = liveObjects();
    std::vector<PrefabError> errors;
    ::testing::internal::CaptureStderr();
    GameObject* root = session::loadLevelText(engine, c.text, "levels/broken.tmj", &errors);
    // The capture ends before the first fatal assertion; GoogleTest allows one stderr capture at a
    // time, so leaving it open would disturb the next test.
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(root, nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "levels/broken.tmj");
    EXPECT_EQ(errors[0].object, c.object) << errors[0].describe();
    EXPECT_EQ(errors[0].property, c.property) << errors[0].describe();
    // An error may be found after some objects have been made, so the loader has to remove those
    // too.
    EXPECT_EQ(liveObjects(), before);
    std::size_t lines = 0;
    // Moving on by one after a match keeps the search from finding the same line again.
    for (std::size_t at = 0; (at = log.find("error: ", at)) != std::string::npos; ++at) ++lines;
    EXPECT_EQ(lines, errors.size()) << log;
    EXPECT_NE(log.find(errors[0].describe()), std::string::npos) << log;
    // An empty text is found at position 0, so rows that expect no wording pass this line.
    EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << errors[0].describe();
}

// A complete, valid point without braces or a leading comma, so a row that uses it fails for the
// one thing it adds.
const std::string kPoint = R"("point":true,"x":10,"y":10,"width":0,"height":0,"rotation":0,"visible":true)";

// Numbers are chosen to pass one check and fail the next. 1e39 fits a double but not a float,
// 1e400 not even a double, so the parser refuses it before an object is known; 3e30 fits a float
// but lies beyond the world. 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits, a valid
// id or layer. A map 2147483647 tiles wide with tiles of 2 px overflows when multiplied. The gid
// 2147483649 is 1 with Tiled's top flip bit set.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLevels,
    ::testing::Values(
        Broken{"unknown type", mapWith(R"({"id":3,"name":"Thing","type":"Nope",)" + kPoint + "}"), "Thing (id 3)",
               "type"},
        Broken{"unknown property",
               mapWith(R"({"id":1,"name":"C","type":"Crate",)" + kPoint +
                       R"(,"properties":[{"name":"wobble","type":"float","value":1}]})"),
               "C (id 1)", "wobble"},
        Broken{"Tiled type against the field kind",
               mapWith(R"({"id":1,"name":"C","type":"Crate",)" + kPoint +
                       R"(,"properties":[{"name":"speed","type":"bool","value":true}]})"),
               "C (id 1)", "speed"},
        Broken{"value the field's setter refuses",
               mapWith(R"({"id":1,"name":"W","type":"Probe",)" + kPoint +
                       R"(,"properties":[{"name":"count","type":"int","value":"lots"}]})"),
               "W (id 1)", "Probe.count"},
        Broken{"unknown map property", mapWith("", R"([{"name":"flavour","type":"string","value":"x"}])"), "",
               "flavour"},
        Broken{"map enum value unknown", mapWith("", R"([{"name":"questType","type":"string","value":"KIL"}])"), "",
               "questType"},
        Broken{"missing required field", mapWith(R"({"id":2,"name":"W","type":"Probe",)" + kPoint + "}"), "W (id 2)",
               "count"},
        Broken{"unknown parent",
               mapWith(R"({"id":1,"name":"Kid",)" + kPoint +
                       R"(,"properties":[{"name":"parent","type":"string","value":"Ghost"}]})"),
               "Kid (id 1)", "parent"},
        Broken{"parent cycle",
               mapWith(R"({"id":1,"name":"A",)" + kPoint +
                       R"(,"properties":[{"name":"parent","type":"string","value":"B"}]},)"
                       R"({"id":2,"name":"B",)" + kPoint +
                       R"(,"properties":[{"name":"parent","type":"object","value":1}]})"),
               "A (id 1)", "parent"},
        Broken{"reference to a missing id",
               mapWith(R"({"id":1,"name":"W","type":"Probe",)" + kPoint +
                       R"(,"properties":[{"name":"count","type":"int","value":1},)"
                       R"({"name":"target","type":"object","value":42}]})"),
               "W (id 1)", "target"},
        Broken{"ellipse that is not a circle",
               mapWith(R"({"id":1,"name":"Egg","ellipse":true,"x":0,"y":0,"width":40,"height":60})"), "Egg (id 1)",
               ""},
        Broken{"tile layer",
               R"({"type":"map","width":2,"height":2,"tilewidth":40,"tileheight":40,
                   "layers":[{"id":1,"name":"Ground","type":"tilelayer","data":[0,0,0,0]}]})",
               "", "layers"},
        Broken{"not JSON", "{\"type\": \"map\", ", "", ""},
        // Known keys of another kind than Tiled writes are errors, not exceptions.
        Broken{"infinite of another kind", mapHead(kSize + R"(,"infinite":"no")"), "", "infinite"},
        Broken{"orientation of another kind", mapHead(kSize + R"(,"orientation":1)"), "", "orientation"},
        Broken{"layer offset of another kind",
               "{" + kSize + R"(,"layers":[{"name":"L","type":"objectgroup","offsetx":"5","objects":[]}]})",
               "layer \"L\"", "offsetx"},
        Broken{"layer name of another kind",
               "{" + kSize + R"(,"layers":[{"name":3,"type":"objectgroup","objects":[]}]})", "", "name"},
        Broken{"ellipse flag of another kind",
               mapWith(R"({"id":1,"name":"E","ellipse":1,"x":0,"y":0,"width":40,"height":40})"), "E (id 1)", "ellipse"},
        Broken{"object name of another kind", mapWith(R"({"id":4,"name":["E"],)" + kPoint + "}"), "Object (id 4)",
               "name"},
        Broken{"id beyond an int", mapWith(R"({"id":4294967297,"name":"Big",)" + kPoint + "}"), "Big", "id"},
        // Numbers a float or the physics cannot hold.
        Broken{"coordinate beyond a float",
               mapWith(R"({"id":1,"name":"Far","point":true,"x":1e39,"y":10})"), "Far (id 1)", "x"},
        Broken{"size beyond the game's bounds",
               mapWith(R"({"id":1,"name":"Huge","x":0,"y":0,"width":3e30,"height":3e30})"), "Huge (id 1)", "width"},
        Broken{"polygon point beyond a float",
               mapWith(R"({"id":1,"name":"P","x":0,"y":0,"polygon":[{"x":0,"y":0},{"x":1e39,"y":0},{"x":0,"y":5}]})"),
               "P (id 1)", "polygon"},
        Broken{"number beyond a double", mapWith(R"({"id":1,"name":"P","point":true,"x":1e400,"y":0})"), "", "",
               "number overflow"},
        Broken{"map size that overflows an int",
               mapHead(R"("type":"map","width":2147483647,"height":10,"tilewidth":2,"tileheight":40)"), "", "width"},
        Broken{"group offsets that add up beyond the world",
               nestedGroups(16, R"({"id":1,"name":"Off","point":true,"x":900000,"y":0})", 900000), "Off (id 1)",
               "position"},
        Broken{"float field beyond the game's bounds",
               mapWith(R"({"id":1,"name":"W","type":"Probe",)" + kPoint +
                       R"(,"properties":[{"name":"count","type":"int","value":1},{"name":"speed","type":"float","value":1e39}]})"),
               "W (id 1)", "Probe.speed"},
        Broken{"int field beyond an int",
               mapWith(R"({"id":1,"name":"W","type":"Probe",)" + kPoint +
                       R"(,"properties":[{"name":"count","type":"int","value":4294967296}]})"),
               "W (id 1)", "Probe.count"},
        Broken{"layer beyond an int",
               mapWith(R"({"id":1,"name":"W",)" + kPoint + R"(,"properties":[{"name":"layer","type":"int","value":4294967297}]})"),
               "W (id 1)", "layer"},
        Broken{"parent id beyond an int",
               mapWith(R"({"id":1,"name":"Kid",)" + kPoint +
                       R"(,"properties":[{"name":"parent","type":"object","value":4294967298}]})"),
               "Kid (id 1)", "parent"},
        Broken{"enum integer beyond its members", mapWith("", R"([{"name":"questType","type":"int","value":99}])"), "",
               "questType"},
        // Shapes are cut into convex pieces at a cost that grows fast with their points.
        Broken{"polygon of too many points",
               mapWith(R"({"id":1,"name":"P","x":0,"y":0,"polygon":[)" + [] {
                   // 65 points, one over the limit. They zigzag outwards, (0, 0), (1, 1), (-2, 2),
                   // (3, 3), so no two are the same and the number of points is what gets the
                   // shape refused.
                   std::string pts;
                   for (int i = 0; i < 65; ++i)
                       pts += (i ? "," : "") + std::string(R"({"x":)") + std::to_string(i % 2 ? i : -i) + R"(,"y":)" +
                              std::to_string(i) + "}";
                   return pts;
               }() + "]}"),
               "P (id 1)", "polygon", "more than 64 points"},
        // Nesting that would exhaust the stack.
        Broken{"group layers nested too deep", nestedGroups(20), "layer \"G\"", "layers", "deeper than 16"},
        Broken{"values nested too deep",
               mapWith(R"({"id":1,"name":"W","type":"Probe",)" + kPoint + R"(,"properties":[{"name":"aim","type":"string","value":)" +
                       std::string(100000, '[') + std::string(100000, ']') + "}]}"),
               "", "", "line 3, column"},
        Broken{"JSON text nested too deep in a property",
               mapWith(R"({"id":1,"name":"W","type":"Probe",)" + kPoint +
                       R"(,"properties":[{"name":"count","type":"int","value":1},{"name":"aim","type":"string","value":")" +
                       std::string(100000, '[') + std::string(100000, ']') + "\"}]}"),
               "W (id 1)", "aim"},
        Broken{"parent chain too long", parentChain(3000), "N66 (id 66)", "parent", "deeper than 64"},
        Broken{"too many objects", mapWith([] {
                   // One object more than the limit of 10000, each a plain point with an id of its
                   // own, so the count is the only thing out of range.
                   std::string objects;
                   for (int i = 1; i <= 10001; ++i)
                       objects += (i > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
                                  R"(,"point":true,"x":0,"y":0})";
                   return objects;
               }()),
               "", "objects", "more than 10000 objects"},
        // Tiled object templates: read from the assets, beside the map, with the map's checks.
        Broken{"template that is not there", mapWith(R"({"id":1,"template":"../tiled/none.tj","x":0,"y":0})"),
               "Object (id 1)", "template", "no such object template"},
        Broken{"template outside the assets", mapWith(R"({"id":2,"name":"Out","template":"../../../x.tj","x":0,"y":0})"),
               "Out (id 2)", "template", "not inside the assets folder"},
        Broken{"template reference of another kind", mapWith(R"({"id":1,"name":"T","template":7,"x":0,"y":0})"),
               "T (id 1)", "template", "expected the path"},
        Broken{"template that is not JSON", mapWith(R"({"id":1,"name":"T","template":"../tiled/broken.tj","x":0,"y":0})"),
               "T (id 1)", "template", "tiled/broken.tj"},
        Broken{"template made from a template",
               mapWith(R"({"id":1,"name":"T","template":"../tiled/nested.tj","x":0,"y":0})"), "T (id 1)", "template",
               "another template"},
        Broken{"template tile without a tileset",
               mapWith(R"({"id":1,"name":"T","template":"../tiled/untiled.tj","x":0,"y":0})"), "T (id 1)", "template",
               "names no tileset"},
        Broken{"template tile its tileset does not hold",
               mapWith(R"({"id":1,"name":"T","template":"../tiled/wronggid.tj","x":0,"y":0})"), "T (id 1)", "template",
               "does not hold"},
        Broken{"template picture flipped",
               mapWith(R"({"id":1,"name":"T","template":"../tiled/Crate.tj","gid":2147483649,"x":0,"y":0})"),
               "T (id 1)", "gid", "flipped"},
        Broken{"template picture that marks a point resized",
               mapWith(R"({"id":1,"name":"T","template":"../tiled/Marker.tj","x":0,"y":0,"width":80,"height":60})"),
               "T (id 1)", "width", "keeps its size"},
        Broken{"template value beyond the bounds",
               mapWith(R"({"id":1,"name":"T","template":"../tiled/Crate.tj","x":0,"y":0,"width":3e30})"), "T (id 1)",
               "width"},
        Broken{"tile object without a template",
               mapWith(R"({"id":1,"name":"T","gid":1,"x":0,"y":0,"width":40,"height":40})"), "T (id 1)", "gid"},
        Broken{"syntax error", "{\"type\": \"map\",\n \"width\": 10,\n \"height\": ]}", "", "",
               "line 3, column 12"}),
    [](const ::testing::TestParamInfo<Broken>& info) {
        // Test names may hold only letters, digits and underscores, so every other character is
        // replaced: "not JSON" becomes not_JSON. Two labels that differ only in such characters
        // would clash. The cast is needed because isalnum is undefined for negative char values.
        std::string n;
        for (const char* p = info.param.what; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return n;
    });

// Uses an engine without the fixture's registrations. The map is valid and empty, so the missing
// root component is the only thing that can be reported.
TEST(LevelRoots, ARootComponentThatIsNotRegisteredIsAnError) {
    enginetest::TempDir other;
    Engine bare{enginetest::headlessConfig(other.path, kFixtures)};
    std::vector<PrefabError> errors;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(session::loadLevelText(bare, mapWith(""), "levels/empty.tmj", &errors), nullptr);
    ::testing::internal::GetCapturedStderr();
    // Exactly one error is required before its message is read.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("MapLevelManager"), std::string::npos);
}

// The list holds one level, so 0 is the only good index; 1 is just past the end and -1 just before
// the start.
TEST_F(Levels, TheListGivesLevelsByIndexAndAnIndexBeyondItIsOneError) {
    auto list = session::LevelList::Load(engine);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->files()[0], "levels/shapes.tmj");
    ASSERT_NE(session::loadLevel(engine, 0), nullptr);

    for (int index : {1, -1}) {
        std::vector<PrefabError> errors;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(session::loadLevel(engine, index, &errors), nullptr);
        std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(errors.size(), 1u);
        // The message must show the index as it was asked for, so -1 may not turn into a large
        // unsigned number on the way.
        EXPECT_NE(errors[0].message.find("index " + std::to_string(index)), std::string::npos) << errors[0].message;
        // Compares the whole log, so a second line or any other wording around the error would
        // fail.
        EXPECT_EQ(log, "error: " + errors[0].describe() + "\n");
    }
}

TEST_F(Levels, TiledTypesOfferTemplatesWithTheirValuesAndComponentsWithEveryField) {
    auto types = session::tiledObjectTypes(engine);
    auto propsOf = [&](const char* name) {
        // Gathers a type's properties by name, so the checks do not depend on the order of the
        // export. A name that is not exported gives an empty map, which is reported here.
        std::map<std::string, nlohmann::json> props;
        for (auto& t : types)
            if (t["name"] == name)
                for (auto& p : t["properties"]) props[p["name"].get<std::string>()] = p;
        EXPECT_FALSE(props.empty()) << name;
        return props;
    };
    auto crate = propsOf("Crate");
    EXPECT_EQ(crate["speed"]["type"], "float");
    // The template's own value, not the 1 that Probe starts with: a designer sees in Tiled what
    // the object will have if nothing is changed.
    EXPECT_EQ(crate["speed"]["value"], 3.5);
    EXPECT_EQ(crate["tag"]["value"], "Tag_Stone");
    EXPECT_EQ(crate["parent"]["type"], "object");
    // Asked with count, because indexing the map would insert the missing key.
    EXPECT_EQ(crate.count("size"), 0u) << "the rectangle sets it";
    EXPECT_EQ(crate.count("target"), 0u) << "the template leaves it at a default Tiled cannot be told";

    auto probe = propsOf("Probe");
    EXPECT_EQ(probe["target"]["type"], "object");
    EXPECT_EQ(probe["aim"]["propertytype"], "vec2");
    EXPECT_EQ(probe["tint"]["type"], "color");
    // Not a field of Probe: it is offered along with the component's own fields.
    EXPECT_EQ(probe["isTrigger"]["type"], "bool") << "for the collider its shape makes";
}

struct CheckRun {
    // The program's exit status, or -1 if it did not end by exiting, for example when a signal
    // stopped it.
    int code;
    std::string out, err;
};

// Starts the real program in a process of its own, with a fresh data folder that also takes its
// two output streams. The files are read while the result is built, before the folder is removed.
// The extra arguments go into the shell line as they are.
CheckRun runChecker(const std::string& args) {
    enginetest::TempDir tmp;
    std::string out = (tmp.path / "out").string(), err = (tmp.path / "err").string();
    std::string cmd = std::string(BRASQUEL_EXE) + " --check-levels --headless --data-dir " + tmp.path.string() +
                      " " + args + " >" + out + " 2>" + err;
    int status = std::system(cmd.c_str());
    // A file that could not be opened reads as empty text, so the caller's search then fails with
    // an ordinary test message.
    auto slurp = [](const std::string& path) {
        std::ifstream in(path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    // std::system returns a wait status, not the exit code; the code may be taken out only if the
    // process exited by itself.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
}

// No assets folder is given, so the program checks the one it uses by default. Its output is added
// to the messages, since it names the level that failed.
TEST(CheckLevels, TheShippedLevelsAllLoad) {
    CheckRun r = runChecker("");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("all load"), std::string::npos) << r.out;
}

// Points the program at a folder with a level that cannot load. Both levels there are still
// counted, and the error has to name the file as well as the unknown thing in it.
TEST(CheckLevels, ABrokenLevelIsNamedAndFailsTheRun) {
    CheckRun r = runChecker("--assets " + kFixtures + "/broken");
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("levels/broken.tmj"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("NoSuchThing"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("2 checked"), std::string::npos) << r.out;
}

// The object types Tiled is given (assets/levels/objecttypes.json) are what the game exports now,
// so a designer is offered the fields the loader takes; no menu component is among them.
TEST(TiledTypesExport, TheCommittedTypesAreTheGamesExportWithoutTheMenus) {
    enginetest::TempDir tmp;
    std::string file = (tmp.path / "types.json").string();
    std::string cmd = std::string(BRASQUEL_EXE) + " --headless --export-tiled-types " + file + " >/dev/null 2>&1";
    // The files are read only after a successful run, so a failed export is not mistaken for a
    // difference in content.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // Parsing without exceptions gives a discarded value for a missing or malformed file, so the
    // array check below fails in the normal way.
    auto read = [](const std::string& path) { return nlohmann::json::parse(std::ifstream(path), nullptr, false); };
    nlohmann::json exported = read(file), committed = read(BRASQUEL_ASSETS_DIR "/levels/objecttypes.json");
    ASSERT_TRUE(exported.is_array());
    std::set<std::string> names;
    for (auto& t : exported) names.insert(t["name"].get<std::string>());
    // A sample from each group shows that the export is filled as expected, and tells more than
    // the full comparison below when something is left out.
    EXPECT_TRUE(names.count("Stone") && names.count("StickBarrier")) << "templates and level components";
    EXPECT_FALSE(names.count("HeartsManager") || names.count("MenuController")) << "the menus' components";
    // The order of keys inside an object does not matter to this comparison, but the order of the
    // types in the array does, so the export has to list them in the same order on every run.
    EXPECT_EQ(exported, committed) << "run: brasquel --export-tiled-types assets/levels/objecttypes.json, then "
                                      "scripts/make-level-docs.py";
}

}  // namespace
