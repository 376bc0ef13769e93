/*
 * Exercises the per-engine registry that finds one object by its type, both directly and through
 * engines that run scenes. The direct test covers who holds a place and who may give it up; the
 * others cover owned objects, components that claim a place in Awake and release it in OnDestroy,
 * and the free functions state and service, which act on whichever engine is current. Running a
 * frame makes an engine current, so the order of Frame calls decides whose state is read.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "play/Singletons.h"
#include "TestEngine.h"

namespace {

using engine::Engine;

struct Counter {
    int value = 0;
};

// Records its own teardown into a list the test keeps.
struct Noted {
    // Not owned: the list must outlive each Noted, as the destructor writes to it.
    std::vector<std::string>* log;
    std::string name;
    ~Noted() { log->push_back(name); }
};

// A long-lived object as the game's stores are: the first copy stays through scene loads.
class Keeper : public engine::Component {
public:
    // Remembers whether this copy won the place.
    void Awake() override { kept = play::claimLongLived(*this); }
    void OnDestroy() override { play::releaseSceneBound(*this); }
    bool kept = false;
};

// A scene-bound one: the newest copy is the one found.
class Bound : public engine::Component {
public:
    void Awake() override { play::claimSceneBound(*this); }
    void OnDestroy() override { play::releaseSceneBound(*this); }
};

TEST(Services, ProvideKeepsTheFirstReplaceTakesOverWithdrawOnlyByTheHolder) {
    engine::Services s;
    Counter a, b;
    EXPECT_EQ(s.find<Counter>(), nullptr);
    EXPECT_TRUE(s.provide(a));
    EXPECT_TRUE(s.provide(a)) << "the holder providing again is no second copy";
    EXPECT_FALSE(s.provide(b));
    EXPECT_EQ(s.find<Counter>(), &a);
    s.withdraw(b);
    EXPECT_EQ(s.find<Counter>(), &a) << "only the holder gives the place up";
    s.replace(b);
    EXPECT_EQ(s.find<Counter>(), &b);
    s.withdraw(a);
    EXPECT_EQ(s.find<Counter>(), &b);
    s.withdraw(b);
    EXPECT_EQ(s.find<Counter>(), nullptr);
}

TEST(Services, OwnedOnesGoInReverseOrderAfterTheObjects) {
    // Declared outside the block so that it is still alive when the engine's teardown writes to
    // it.
    std::vector<std::string> log;
    {
        enginetest::TempDir dir;
        Engine e{enginetest::headlessConfig(dir.path)};
        e.services().own(std::make_unique<Noted>(Noted{&log, "first"}));
        e.services().own(std::make_unique<Noted>(Noted{&log, "second"}));
        e.CreateObject("thing");
        log.clear();  // the moves above tore down temporaries
        EXPECT_EQ(e.services().obtain<Counter>().value, 0);
        // Written through one call and read through the next, which shows that obtain returns a
        // reference to the stored object and not a fresh one.
        e.services().obtain<Counter>().value = 3;
        EXPECT_EQ(e.services().obtain<Counter>().value, 3) << "obtain makes it once";
    }
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

TEST(Services, ASecondLongLivedCopyDestroysItselfAndTheFirstOutlivesSceneLoads) {
    enginetest::TempDir dir;
    Engine e{enginetest::headlessConfig(dir.path)};
    // Each load of the scene creates another keeper, so loading "A" twice produces the duplicate
    // the test needs.
    e.RegisterScene("A", [](Engine& en) { en.CreateObject("keeper").AddComponent<Keeper>(); });
    ASSERT_TRUE(e.StartScene("A"));
    e.Frame();
    Keeper* first = e.services().find<Keeper>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->kept);
    e.LoadScene("A");
    e.Frame();
    e.Frame();
    EXPECT_EQ(e.services().find<Keeper>(), first);
    int keepers = 0;
    // Objects marked destroyed may still be in the list, so they are skipped in the count.
    for (auto& o : e.objects())
        if (!o->destroyed() && o->GetComponent<Keeper>()) ++keepers;
    EXPECT_EQ(keepers, 1) << "the scene's second copy went";
}

TEST(Services, TwoEnginesInOneProcessEachFindTheirOwn) {
    enginetest::TempDir d1, d2;
    Engine one{enginetest::headlessConfig(d1.path)};
    Engine two{enginetest::headlessConfig(d2.path)};
    for (Engine* e : {&one, &two}) {
        e->RegisterScene("S", [](Engine& en) { en.CreateObject("bound").AddComponent<Bound>(); });
        ASSERT_TRUE(e->StartScene("S"));
        e->Frame();
        // Neither call names an engine, so the value goes to the one that has just run its frame.
        // Each engine gets a different number, 1 or 2, to make a mix-up visible.
        engine::state<Counter>().value = e == &one ? 1 : 2;
    }
    // Engine two ran last in the loop, so this frame has to switch the current engine back before
    // the state is read.
    one.Frame();
    EXPECT_EQ(engine::state<Counter>().value, 1);
    EXPECT_EQ(&engine::service<Bound>()->engine(), &one);
    two.Frame();
    EXPECT_EQ(engine::state<Counter>().value, 2);
    EXPECT_EQ(&engine::service<Bound>()->engine(), &two);
}

TEST(Services, GameStateWithNoEngineIsAProgrammingError) {
    { enginetest::TempDir dir; Engine gone{enginetest::headlessConfig(dir.path)}; }
    // An engine was created and destroyed just above, so this also proves that its teardown clears
    // the current pointer. Without an engine, service answers null while state, which returns a
    // reference, has to throw.
    EXPECT_EQ(Engine::current(), nullptr);
    EXPECT_EQ(engine::service<Counter>(), nullptr);
    EXPECT_THROW(engine::state<Counter>(), std::logic_error);
}

}  // namespace
