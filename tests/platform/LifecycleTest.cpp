/*
 * Checks the order and timing of the calls the engine makes on components, along with scenes,
 * transforms and lookup. Recorder and Ticker append "name:call" strings to the fixture's list, and
 * the tests compare that list with the expected sequence, clearing it between phases. Outside a
 * scene load, Awake and OnEnable run as soon as a component is added to an active object, while
 * Start waits for the next frame. Destruction and scene loads wait for a frame's end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "platform/Engine.h"

using namespace engine;

namespace {

// Records every call the engine makes, tagged with the object's name.
struct Recorder : Component {
    // Not owned, and needed before Awake, which can run inside AddComponent; the constructor
    // therefore takes it.
    std::vector<std::string>* log = nullptr;
    explicit Recorder(std::vector<std::string>* l = nullptr) : log(l) {}
    void note(const char* what) { log->push_back(gameObject().name + ":" + what); }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
};

// Looks for its sibling in Awake: works only if the whole scene exists first.
struct Seeker : Component {
    bool sawOther = false;
    void Awake() override { sawOther = engine().Find("second") != nullptr; }
};

// Only an Update, inherited by a type that adds nothing per frame; and a type with no frame calls.
struct Ticker : Component {
    // Assigned after AddComponent, which is in time because the first call that uses it comes with
    // the next frame.
    std::vector<std::string>* log = nullptr;
    void Update() override { log->push_back(gameObject().name + ":Update"); }
};
struct QuietTicker : Ticker {
    void Start() override { log->push_back(gameObject().name + ":Start"); }
};
struct Idle : Component {};

class Lifecycle : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::vector<std::string> calls;  // outlives the engine, whose shutdown still records calls
    Engine engine{enginetest::headlessConfig(dir.path)};
};

TEST_F(Lifecycle, FirstFrameRunsAwakeEnableStartThenStepsAndFrames) {
    GameObject& a = engine.CreateObject("a");
    a.AddComponent<Recorder>(&calls);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    calls.clear();
    // 0.02 s is exactly one physics step, so FixedUpdate runs once, between Start and Update.
    engine.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(Lifecycle, PhysicsStepsFollowGameTimeAtFixedRate) {
    engine.CreateObject("a").AddComponent<Recorder>(&calls);
    for (int i = 0; i < 60; ++i) engine.Frame(1.f / 60.f);  // one second
    auto fixed = std::count(calls.begin(), calls.end(), "a:FixedUpdate");
    auto frames = std::count(calls.begin(), calls.end(), "a:Update");
    EXPECT_EQ(frames, 60);
    // One second at 0.02 s a step gives 50, though it was cut into 60 frames.
    EXPECT_EQ(fixed, 50);
    calls.clear();
    // Without game time no physics step comes due, but Update still runs once a frame.
    engine.time().timeScale = 0.f;
    for (int i = 0; i < 10; ++i) engine.Frame(1.f / 60.f);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:FixedUpdate"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:Update"), 10);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
    GameObject& parent = engine.CreateObject("p");
    GameObject& child = engine.CreateObject("c", &parent);
    parent.AddComponent<Recorder>(&calls);
    child.AddComponent<Recorder>(&calls);
    // Two frames of 0.005 s stay below one physics step, which keeps FixedUpdate out of the list.
    engine.Frame(0.005f);
    calls.clear();
    engine.Destroy(parent);
    EXPECT_NE(engine.Find("c"), nullptr);  // still there until the frame ends
    engine.Frame(0.005f);
    // Both objects still get their whole last frame; then the parent goes first, each object with
    // OnDisable before OnDestroy.
    EXPECT_EQ(calls, (std::vector<std::string>{"p:Update", "c:Update", "p:LateUpdate", "c:LateUpdate", "p:OnDisable",
                                               "p:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_EQ(engine.Find("c"), nullptr);
    EXPECT_EQ(engine.objects().size(), 0u);
}

TEST_F(Lifecycle, DeactivationStopsFramesAndDelaysAwakeOfInactiveObjects) {
    GameObject& a = engine.CreateObject("a");
    a.setActive(false);
    // Awake is put off while the object is inactive and runs inside setActive(true).
    a.AddComponent<Recorder>(&calls);
    engine.Frame(0.01f);
    EXPECT_TRUE(calls.empty());
    a.setActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    engine.Frame(0.01f);
    calls.clear();
    GameObject& child = engine.CreateObject("kid", &a);
    child.AddComponent<Recorder>(&calls);
    // Drops the child's own Awake and OnEnable, so that only the calls from the deactivation are
    // compared.
    calls.clear();
    a.setActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:OnDisable", "kid:OnDisable"}));
    // The child keeps its own active flag; it is off only because its parent is.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    calls.clear();
    engine.Frame(0.01f);
    EXPECT_TRUE(calls.empty());
}

TEST_F(Lifecycle, SceneBuildAwakesOnlyOnceEveryObjectExists) {
    Seeker* seeker = nullptr;
    engine.RegisterScene("Two", [&](Engine& e) {
        // During a load Awake is held back until the scene is built, so this object finds "second"
        // although that one is created later.
        seeker = &e.CreateObject("first").AddComponent<Seeker>();
        e.CreateObject("second");
    });
    engine.LoadScene("Two");
    EXPECT_EQ(seeker, nullptr);  // the load waits for the end of the frame
    engine.Frame(0.01f);
    ASSERT_NE(seeker, nullptr);
    EXPECT_TRUE(seeker->sawOther);
    EXPECT_EQ(engine.activeScene(), "Two");
}

TEST_F(Lifecycle, SceneLoadReplacesObjectsButKeepsTheKeptAlive) {
    engine.RegisterScene("A", [&](Engine& e) {
        e.CreateObject("fromA").AddComponent<Recorder>(&calls);
        GameObject& keeper = e.CreateObject("keeper");
        e.CreateObject("keeperChild", &keeper);
        // Keeping the parent keeps its child too, while fromA goes when B is loaded.
        e.DontDestroyOnLoad(keeper);
    });
    engine.RegisterScene("B", [&](Engine& e) { e.CreateObject("fromB"); });
    std::vector<std::string> loaded;
    engine.AddSceneLoadedHandler([&](const std::string& n) { loaded.push_back(n); });
    engine.LoadScene("A");
    engine.Frame(0.01f);
    engine.LoadScene("B");
    engine.Frame(0.01f);
    EXPECT_EQ(engine.Find("fromA"), nullptr);
    EXPECT_NE(engine.Find("fromB"), nullptr);
    EXPECT_NE(engine.Find("keeper"), nullptr);
    EXPECT_NE(engine.Find("keeperChild"), nullptr);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "fromA:OnDestroy"), calls.end());
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Lifecycle, UnknownSceneIsAnErrorAndKeepsTheCurrentOne) {
    engine.RegisterScene("A", [](Engine& e) { e.CreateObject("x"); });
    engine.LoadScene("A");
    engine.Frame(0.01f);
    engine.LoadScene("Nope");
    engine.Frame(0.01f);
    // The failed load takes nothing down: the scene's name and its object stay.
    EXPECT_EQ(engine.activeScene(), "A");
    EXPECT_NE(engine.Find("x"), nullptr);
}

TEST_F(Lifecycle, TransformsComposeThroughTheHierarchy) {
    GameObject& p = engine.CreateObject("p");
    p.setPosition({1, 2});
    p.setLocalRotation(90);
    p.setLocalScale({2, 2});
    GameObject& c = engine.CreateObject("c", &p);
    // Scale, rotation and then position apply: (1, 0) becomes (2, 0), then (0, 2), and with the
    // parent at (1, 2) lands on (1, 4).
    c.setLocalPosition({1, 0});
    EXPECT_NEAR(c.position().x, 1.f, 1e-5);
    EXPECT_NEAR(c.position().y, 4.f, 1e-5);
    EXPECT_FLOAT_EQ(c.rotation(), 90.f);
    c.setParent(nullptr, true);  // keeps its place in the world
    EXPECT_NEAR(c.position().y, 4.f, 1e-5);
    // The parent's scale of 2 passes into the child when it is detached.
    EXPECT_FLOAT_EQ(c.lossyScale().x, 2.f);
}

TEST_F(Lifecycle, FindSkipsInactiveAndTagsAreSearchable) {
    GameObject& a = engine.CreateObject("pin");
    a.tag = "StickBarrie";
    GameObject& b = engine.CreateObject("pin2");
    b.tag = "StickBarrie";
    // Switched off, it drops out of both the tag and the name lookups, so one object is left.
    b.setActive(false);
    EXPECT_EQ(engine.FindGameObjectsWithTag("StickBarrie").size(), 1u);
    EXPECT_EQ(engine.Find("pin2"), nullptr);
    EXPECT_EQ(engine.FindWithTag("StickBarrie"), &a);
}

// The frame loops pass by components with no frame calls of their own; none of that may lose a call:
// an inherited Update still runs, and an object that had nothing to call gets its new component's
// calls from its first frame after Start, in the objects' order.
TEST_F(Lifecycle, FrameCallsReachInheritedAndLaterComponents) {
    GameObject& idle = engine.CreateObject("idle");
    idle.AddComponent<Idle>();
    engine.CreateObject("quiet").AddComponent<QuietTicker>().log = &calls;
    engine.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"quiet:Start", "quiet:Update"}));
    calls.clear();
    // This object was created first, so its calls come before the others' in each pass; all
    // Updates run before the first LateUpdate.
    idle.AddComponent<Recorder>(&calls);
    engine.CreateObject("late").AddComponent<Ticker>().log = &calls;
    engine.Frame(0.02f);
    EXPECT_EQ(calls, (std::vector<std::string>{"idle:Awake", "idle:OnEnable", "idle:Start", "idle:FixedUpdate",
                                               "idle:Update", "quiet:Update", "late:Update", "idle:LateUpdate"}));
}

}  // namespace
