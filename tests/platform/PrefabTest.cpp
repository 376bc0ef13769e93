/*
 * Builds objects from JSON templates in a headless engine and checks their fields, children and
 * references, and the errors for bad input. The fixture registers a Probe component, and make()
 * parses an inline template, instantiates it and gathers errors in the caller's list. The
 * parameterised cases expect a bad template to return null and leave no object in the engine. The
 * last test hands raw text to Prefab::Parse instead, because make() needs JSON that already
 * parses.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Prefab.h"

using namespace engine;

namespace {

// Carries a float, a string, an int and an object reference, so one component covers several kinds
// of field. Awake() records whether the reference was already set, which shows the order of the
// two.
struct Probe : Component {
    float speed = 1.f;
    std::string label;
    int count = 0;
    GameObject* target = nullptr;
    bool awakeSawTarget = false;
    void Awake() override { awakeSawTarget = target != nullptr; }
};

class Prefabs : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    Engine engine{enginetest::headlessConfig(dir.path)};
    Prefabs() {
        // Runs before any template is read, since a component type the registry doesn't know is an
        // error. The true on count makes it required: a Probe without it is refused, while speed,
        // label and target may be left out.
        engine.registry()
            .add<Probe>("Probe")
            .field("speed", &Probe::speed)
            .field("label", &Probe::label)
            .field("count", &Probe::count, true)
            .object("target", &Probe::target);
    }
    // Takes well-formed JSON only: json::parse throws on a syntax error, before a PrefabError can
    // be recorded. The name inline.json is what the errors must give as their file.
    GameObject* make(const char* json, std::vector<PrefabError>& errors) {
        return Instantiate(engine, Prefab(nlohmann::json::parse(json), "inline.json"), {}, &errors);
    }
};

TEST_F(Prefabs, CopiesATreeWithFieldsAndResolvesReferencesBeforeAwake) {
    std::vector<PrefabError> errors;
    GameObject* o = make(R"({"name":"A","tag":"Chest","position":[1,2],
        "components":[{"type":"Probe","speed":2.5,"count":4,"target":"B"}],
        "children":[{"name":"B","position":[0,1]}]})", errors);
    ASSERT_NE(o, nullptr) << (errors.empty() ? "" : errors[0].describe());
    auto* p = o->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->count, 4);
    ASSERT_NE(p->target, nullptr);
    EXPECT_EQ(p->target->name, "B");
    EXPECT_TRUE(p->awakeSawTarget);
    EXPECT_EQ(o->tag, "Chest");
    // B's position is relative to A: 2 for A plus 1 for B gives 3 in the world.
    EXPECT_FLOAT_EQ(p->target->position().y, 3.f);
}

// Two copies of one template have children of the same names: a path names the child of one copy.
TEST_F(Prefabs, AReferenceByPathFindsTheChildOfTheNamedObject) {
    struct Case {
        const char* target;
        const char* parent;  // the found object's parent, or null when nothing is found
    } cases[] = {
        {"Hook", "Rope 1"},             // a bare name finds the first copy's
        {"Rope 2/Hook", "Rope 2"},
        {"Rope 2/Segment/Hook", "Segment"},
        {"Rope 3/Hook", nullptr},
        {"Rope 2/Nothing", nullptr},
    };
    for (auto& c : cases) {
        std::vector<PrefabError> errors;
        std::string json = std::string(R"({"name":"Level","components":[{"type":"Probe","count":1,"target":")") +
                           c.target + R"("}],"children":[
            {"name":"Rope 1","children":[{"name":"Hook"}]},
            {"name":"Rope 2","children":[{"name":"Hook"},{"name":"Segment","children":[{"name":"Hook"}]}]}]})";
        GameObject* o = make(json.c_str(), errors);
        ASSERT_NE(o, nullptr) << c.target;
        auto* p = o->GetComponent<Probe>();
        // A path that finds nothing doesn't stop the object from being made; the reference just
        // stays null.
        if (!c.parent) {
            EXPECT_EQ(p->target, nullptr) << c.target;
            continue;
        }
        ASSERT_NE(p->target, nullptr) << c.target;
        EXPECT_EQ(p->target->name, "Hook") << c.target;
        // Each candidate is called Hook, so only the parent tells which one was found.
        ASSERT_NE(p->target->parent(), nullptr) << c.target;
        EXPECT_EQ(p->target->parent()->name, c.parent) << c.target;
        engine.Destroy(*o);
    }
}

TEST_F(Prefabs, NestedTemplateGetsTheMapValuesLaidOverIt) {
    std::vector<PrefabError> errors;
    GameObject* o = make(R"({"name":"Level","children":[
        {"prefab":"Crate","name":"Crate2","position":[3,0],
         "components":[{"type":"Probe","count":9,"label":"over"}]}]})", errors);
    ASSERT_NE(o, nullptr) << (errors.empty() ? "" : errors[0].describe());
    GameObject* crate = o->FindChild("Crate2");
    ASSERT_NE(crate, nullptr);
    // The template has a Probe of its own. The map's entry of the same type must be merged into
    // it, not added as a second one.
    auto probes = crate->GetComponents<Probe>();
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0]->label, "over");
    EXPECT_FLOAT_EQ(probes[0]->speed, 3.5f);  // kept from the template
    // The map sets no target, so this reference comes from the template and must lead to the Lid
    // inside this very copy.
    EXPECT_EQ(probes[0]->target, crate->FindChild("Lid"));
    EXPECT_EQ(crate->layer(), 9);
}

// A template that must fail, with the object and property its first error must name. A component's
// field is written as Type.field, and the object is empty when its own name can't be read, as with
// "name":7.
struct BadCase {
    const char* json;
    const char* object;
    const char* property;
};

class PrefabErrors : public Prefabs, public ::testing::WithParamInterface<BadCase> {};

TEST_P(PrefabErrors, NameTheObjectAndPropertyAndLeaveNothingBehind) {
    std::vector<PrefabError> errors;
    GameObject* o = make(GetParam().json, errors);
    EXPECT_EQ(o, nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0].file, "inline.json");
    EXPECT_EQ(errors[0].object, GetParam().object);
    EXPECT_EQ(errors[0].property, GetParam().property);
    // Holds also where the parent is valid and only a child is wrong: the whole tree must be gone,
    // not just the bad part.
    EXPECT_TRUE(engine.objects().empty());
}

// Probe cases aimed at another field still give count, as leaving it out is an error of its own.
// 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits; 1e39 fits a double but not a
// float. The polygon has 65 points. In the nested cases the combined values are what fails: 900 x
// 900 gives a scale of 810000, and 99999 + 99999 a position of 199998.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefabErrors,
    ::testing::Values(
        BadCase{R"({"name":"A","components":[{"type":"Nope"}]})", "A", "type"},
        BadCase{R"({"name":"A","components":[{"type":"Probe","count":1,"sped":2}]})", "A", "Probe.sped"},
        BadCase{R"({"name":"A","components":[{"type":"Probe","count":"three"}]})", "A", "Probe.count"},
        BadCase{R"({"name":"A","components":[{"type":"Probe"}]})", "A", "Probe.count"},
        BadCase{R"({"name":"A","colour":"red"})", "A", "colour"},
        BadCase{R"({"name":"A","layer":40})", "A", "layer"},
        BadCase{R"({"name":"A","children":[{"name":"B","prefab":"Missing"}]})", "B", "prefab"},
        // Values from a file shared by players: wrong kinds and numbers out of range are errors, never a crash.
        BadCase{R"({"name":7})", "", "name"},
        BadCase{R"({"name":"A","position":[1e39,0]})", "A", "position"},
        BadCase{R"({"name":"A","rotation":-1e300})", "A", "rotation"},
        BadCase{R"({"name":"A","components":[{"type":"Probe","count":4294967297}]})", "A", "Probe.count"},
        BadCase{R"({"name":"A","components":[{"type":"Probe","count":1,"speed":1e39}]})", "A", "Probe.speed"},
        BadCase{R"({"name":"A","components":[{"type":"Rigidbody2D","bodyType":7}]})", "A", "Rigidbody2D.bodyType"},
        BadCase{R"({"name":"A","components":[{"type":"Rigidbody2D","constraints":-1}]})", "A",
                "Rigidbody2D.constraints"},
        BadCase{R"({"name":"A","components":[{"type":"Rigidbody2D","drag":-0.2}]})", "A", "Rigidbody2D.drag"},
        BadCase{R"({"name":"A","components":[{"type":"Rigidbody2D","angularDrag":-1}]})", "A",
                "Rigidbody2D.angularDrag"},
        BadCase{R"({"name":"A","components":[{"type":"PolygonCollider2D","points":[[0,0],[1,0],[1,1],[0,1],[0,2],
                    [0,3],[0,4],[0,5],[0,6],[0,7],[0,8],[0,9],[0,10],[0,11],[0,12],[0,13],[0,14],[0,15],[0,16],[0,17],
                    [0,18],[0,19],[0,20],[0,21],[0,22],[0,23],[0,24],[0,25],[0,26],[0,27],[0,28],[0,29],[0,30],[0,31],
                    [0,32],[0,33],[0,34],[0,35],[0,36],[0,37],[0,38],[0,39],[0,40],[0,41],[0,42],[0,43],[0,44],[0,45],
                    [0,46],[0,47],[0,48],[0,49],[0,50],[0,51],[0,52],[0,53],[0,54],[0,55],[0,56],[0,57],[0,58],[0,59],
                    [0,60],[0,61],[0,62]]}]})", "A", "PolygonCollider2D.points"},
        // Each scale is fine alone; together they put B beyond what the physics can hold.
        BadCase{R"({"name":"A","scale":[900,900],"children":[{"name":"B","scale":[900,900],
                    "components":[{"type":"BoxCollider2D","size":[1,1]}]}]})", "B", "scale"},
        BadCase{R"({"name":"A","position":[99999,0],"children":[{"name":"B","position":[99999,0]}]})", "B",
                "position"}));

// Template text is read by the game, not only by the tools: a syntax error says where it is.
TEST_F(Prefabs, TemplateTextThatIsNotJsonSaysTheLineAndColumn) {
    struct Case {
        std::string text;
        std::string says;
    };
    // In the first text the stray brace follows two spaces, the five characters of "tag" with its
    // quotes, a colon and a space, hence column 10. The 100000 balanced brackets are valid JSON
    // and are refused for depth alone. The 5000 open ones run into a brace, so that error gives a
    // position.
    const Case cases[] = {
        {"{\"name\": \"A\",\n  \"tag\": }", "line 2, column 10"},
        {"{\"name\": \"A\", \"position\": [1e400, 0]}", "number overflow"},
        {std::string(100000, '[') + std::string(100000, ']'), "nest deeper than 64"},
        {"{\"name\": \"A\", \"children\": " + std::string(5000, '[') + "}", "line 1, column"},
    };
    for (const Case& c : cases) {
        std::vector<PrefabError> errors;
        EXPECT_FALSE(Prefab::Parse(c.text, "prefabs/Bad.json", errors).has_value()) << c.says;
        // One error for each bad text, with no others following from it.
        ASSERT_EQ(errors.size(), 1u) << c.says;
        EXPECT_EQ(errors[0].file, "prefabs/Bad.json");
        EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << errors[0].describe();
    }
}

}  // namespace
