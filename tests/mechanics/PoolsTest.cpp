/*
 * Tests the pools that lend out effects, arrows and stone units, the managers that own them, and
 * the camera move at the end of a level. A pool has no call for giving an object back: the
 * object's active flag is what marks it as in use. The tests therefore take an object with
 * GetPooledObject, activate it themselves, and return it by deactivating it or by clearing the
 * pool. Managers fill their pools as soon as the component is added and are reached through a
 * static Instance(), so each test gets its own engine. Fades, scene loads and removals need
 * frames, which the tests step by hand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "mechanics/CamFollow.h"
#include "mechanics/ObjectPoolManagerHaveScript.h"
#include "mechanics/ObjectPoolerHaveScript.h"
#include "play/ObjectPooler.h"
#include "play/ObjectPoolerManager.h"
#include "play/PooledEffect.h"
#include "characters/RegisterCharacters.h"
#include "mechanics/RegisterMechanics.h"
#include "play/RegisterPlay.h"
#include "play/RegisterPlay.h"
#include "play/RegisterPlay.h"
#include "mechanics/Unit.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "session/GameManager.h"
#include "play/Utils.h"

using namespace engine;

namespace {

// A headless engine on the shipped templates, with the puzzle pieces registered.
class Pools : public ::testing::Test {
protected:
    // Declared before the engine, so it is destroyed after it and the folder outlasts the engine
    // that uses it.
    enginetest::TempDir dir;
    std::unique_ptr<Engine> engine;

    // Registers component types only and starts no scene, so each test begins without a manager
    // and creates the objects it needs.
    void SetUp() override {
        engine = std::make_unique<Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        registerPlay(engine->registry());
        registerMechanics(engine->registry());
        registerCharacters(engine->registry());
    }
    // A test may already have reset the engine itself; resetting an empty unique_ptr does nothing.
    void TearDown() override { engine.reset(); }

    ObjectPoolerManager& makeManager(const std::string& name = "ObjectPoolerManager") {
        return engine->CreateObject(name).AddComponent<ObjectPoolerManager>();
    }
    // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one: 0.25 s gives 15 frames, 0.3 s gives 18.
    void run(double seconds) {
        int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) engine->Frame();
    }
    // Looks at activeInHierarchy, so an object below an inactive parent counts as hidden even if
    // its own flag is set.
    static int activeCount(const ObjectPooler& pool) {
        int n = 0;
        for (auto* o : pool.PooledObjects) n += o->activeInHierarchy() ? 1 : 0;
        return n;
    }
};

TEST_F(Pools, TheManagerFillsItsThreePoolsInOrderWithHiddenCopiesOfTheTemplates) {
    auto& m = makeManager();
    EXPECT_EQ(ObjectPoolerManager::Instance(), &m);
    ASSERT_EQ(m.AllPool.size(), 3u);
    struct Case {
        ObjectPooler* pool;
        const char* name;
        std::size_t count;
        const char* copyName;
    };
    for (const Case& c : {Case{m.effectWaterFirePooler, "effectWaterFirePooler", 30, "EffectWaterFire"},
                          Case{m.effectDestroyPooler, "effectDestroyPooler", 30, "EffectDestroy"},
                          Case{m.arrowPooler, "arrowPooler", 5, "arrow"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.pool, nullptr);
        EXPECT_EQ(c.pool->gameObject().name, c.name);
        EXPECT_EQ(c.pool->gameObject().parent(), &m.gameObject());
        ASSERT_EQ(c.pool->PooledObjects.size(), c.count);
        EXPECT_EQ(activeCount(*c.pool), 0);
        EXPECT_FALSE(c.pool->CheckPoolerObjectActive());
        EXPECT_EQ(c.pool->PooledObjects.front()->name, c.copyName);
        EXPECT_EQ(c.pool->PooledObjects.front()->parent(), &c.pool->gameObject());
    }
    EXPECT_EQ(m.AllPool[0], m.effectWaterFirePooler);
    EXPECT_EQ(m.AllPool[1], m.effectDestroyPooler);
    EXPECT_EQ(m.AllPool[2], m.arrowPooler);
    // After setup go points at the arrow pool, the last one in AllPool.
    EXPECT_EQ(m.go, &m.arrowPooler->gameObject());
    EXPECT_NE(m.effectDestroyPooler->PooledObjects.front()->GetComponent<PooledEffect>(), nullptr);
    EXPECT_EQ(m.arrowPooler->PooledObjects.front()->tag, "arrow");
}

TEST_F(Pools, A31stEffectInUseMakesANewObjectAndThePoolKeeps31) {
    ObjectPooler& pool = *makeManager().effectDestroyPooler;
    std::vector<GameObject*> shown;
    // GetPooledObject does not activate what it returns. Without the setActive call the second
    // round would get object 0 again and the list order check would fail.
    for (int i = 0; i < 30; ++i) {
        GameObject* o = pool.GetPooledObject();
        EXPECT_EQ(o, pool.PooledObjects[i]) << "list order";
        o->setActive(true);
        shown.push_back(o);
    }
    ASSERT_EQ(pool.PooledObjects.size(), 30u);
    GameObject* extra = pool.GetPooledObject();
    EXPECT_EQ(pool.PooledObjects.size(), 31u);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), extra), 0);
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_EQ(extra->name, "EffectDestroy");
    // With this one in use too, all 31 are out, so the object freed next is the only one the pool
    // can return.
    extra->setActive(true);

    // Returning one (deactivating it) makes it the next one handed out; nothing more is made.
    shown[4]->setActive(false);
    EXPECT_EQ(pool.GetPooledObject(), shown[4]);
    EXPECT_EQ(pool.PooledObjects.size(), 31u);
    pool.DisableAllObject();
    EXPECT_FALSE(pool.CheckPoolerObjectActive());
    EXPECT_EQ(pool.PooledObjects.size(), 31u);
}

TEST_F(Pools, ASecondManagerRemovesItselfAndTheFirstKeepsItsPoolsAcrossScenes) {
    engine->RegisterScene("A", [](Engine& e) { e.CreateObject("Pools A").AddComponent<ObjectPoolerManager>(); });
    engine->RegisterScene("B", [](Engine& e) { e.CreateObject("Pools B").AddComponent<ObjectPoolerManager>(); });
    ASSERT_TRUE(engine->StartScene("A"));
    ObjectPoolerManager* first = ObjectPoolerManager::Instance();
    ASSERT_NE(first, nullptr);
    // Left active as a mark: finding it still active after the scene change shows that the pool
    // kept its state and was not rebuilt.
    first->effectDestroyPooler->GetPooledObject()->setActive(true);

    engine->LoadScene("B");
    engine->Frame();  // the load
    engine->Frame();  // the second manager's removal
    EXPECT_EQ(ObjectPoolerManager::Instance(), first);
    EXPECT_EQ(engine->Find("Pools B"), nullptr);
    EXPECT_NE(engine->Find("Pools A"), nullptr);
    EXPECT_EQ(first->AllPool.size(), 3u);
    EXPECT_EQ(first->effectWaterFirePooler->PooledObjects.size(), 30u);
    EXPECT_TRUE(first->effectDestroyPooler->CheckPoolerObjectActive());
}

TEST_F(Pools, ClearAllPoolHidesEffectsStillPlaying) {
    auto& m = makeManager();
    for (ObjectPooler* pool : m.AllPool) pool->GetPooledObject()->setActive(true);
    // The first object of this pool is already active, so this takes a second one. Clearing must
    // therefore hide more than one object per pool.
    m.effectWaterFirePooler->GetPooledObject()->setActive(true);
    engine->Frame();
    m.ClearAllPool();
    for (ObjectPooler* pool : m.AllPool) EXPECT_FALSE(pool->CheckPoolerObjectActive()) << pool->gameObject().name;
}

TEST_F(Pools, AShownEffectFadesAndReturnsToItsPoolAfterItsDuration) {
    ObjectPooler& pool = *makeManager().effectDestroyPooler;
    GameObject* fx = pool.GetPooledObject();
    fx->setPosition({1.f, 2.f});
    fx->setActive(true);
    auto* picture = fx->GetComponent<SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    // Halfway through the fade the alpha only has to lie between 0.25 and 0.75, so the test does
    // not depend on the exact curve. The 18 frames that follow bring the total to 33, or 0.55 s,
    // by which time the effect must have hidden itself.
    run(0.25);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_LT(picture->color.a, 0.75f);
    EXPECT_GT(picture->color.a, 0.25f);
    run(0.3);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_FALSE(pool.CheckPoolerObjectActive());

    // Shown again, it starts over at full strength.
    EXPECT_EQ(pool.GetPooledObject(), fx);
    // The same object comes back, so the picture pointer is still valid. Its alpha had faded, and
    // showing it again must restore it.
    fx->setActive(true);
    engine->Frame();
    EXPECT_GT(picture->color.a, 0.9f);
    EXPECT_TRUE(fx->activeSelf());
}

TEST_F(Pools, WithoutATemplateThePoolMakesNamedEmptyObjectsWithTheComponentsAsked) {
    std::string tracePath = (dir.path / "trace.jsonl").string();
    // The trace has to be open before Initialize runs, or the unknown component would leave no
    // line to find.
    ASSERT_TRUE(engine->trace().open(tracePath));
    auto& pool = engine->CreateObject("sparks").AddComponent<ObjectPooler>();
    pool.Initialize(3, {"PooledEffect", "NoSuchComponent"});
    ASSERT_EQ(pool.PooledObjects.size(), 3u);
    for (GameObject* o : pool.PooledObjects) {
        EXPECT_EQ(o->name, "sparks PooledObject");
        EXPECT_FALSE(o->activeSelf());
        EXPECT_NE(o->GetComponent<PooledEffect>(), nullptr);
    }
    // The second call replaces the list: 2 objects, not 3 + 2 = 5.
    pool.Initialize(2);
    EXPECT_EQ(pool.PooledObjects.size(), 2u) << "a fresh list";

    engine.reset();  // closes the trace
    std::ifstream in(tracePath);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    std::size_t at = s.find("NoSuchComponent");
    ASSERT_NE(at, std::string::npos);
    // Three objects asked for the unknown component, yet a search starting just past the first
    // mention must find no other.
    EXPECT_EQ(s.find("NoSuchComponent", at + 1), std::string::npos) << "reported once";
}

// The end-of-level camera move: with speed 2 at 60 frames a second each frame closes 1/30 of
// what is left, and the panel's scale closes 1/10 of its distance to 1.
TEST_F(Pools, CameraFollowClosesAFixedFractionEachFrame) {
    GameObject& camObject = engine->CreateObject("Main Camera");
    auto& cam = camObject.AddComponent<Camera>();
    cam.orthographicSize = 5.f;
    auto& follow = camObject.AddComponent<CamFollow>();
    follow._myCam = &cam;
    GameObject& target = engine->CreateObject("hero");
    target.setPosition({3.f, -6.f});
    GameObject& panel = engine->CreateObject("panel");
    panel.setLocalScale({2.f, 2.f});
    follow.objectToFollow = target.handle();
    follow.PanelWin = &panel;
    // The target is already set and 3 units away, so a follow that ignored beginFollow would show
    // in x here.
    engine->Frame();
    EXPECT_FLOAT_EQ(camObject.position().x, 0.f) << "idle until the level ends";

    follow.beginFollow = true;
    engine->Frame();
    // Speed 2 times a frame of 1/60 s gives 1/30. From 0 the camera moves to x 0.1 and y -0.2, and
    // the size drops by 1/30 of the 2.5 between 5 and its goal of 2.5.
    EXPECT_NEAR(follow.interpolation, 1.f / 30.f, 1e-6);
    EXPECT_NEAR(camObject.position().x, 3.f / 30.f, 1e-5);
    EXPECT_NEAR(camObject.position().y, -6.f / 30.f, 1e-5);
    EXPECT_NEAR(cam.orthographicSize, 5.f - 2.5f / 30.f, 1e-5);
    EXPECT_NEAR(panel.localScale().x, 2.f - 0.1f, 1e-5);
    EXPECT_NEAR(panel.localScale().y, 2.f - 0.1f, 1e-5);

    engine->Frame();
    // What is left after the first frame: 2.9. The second frame closes 1/30 of that, so x is about
    // 0.1967, where a constant step would give 0.2. The panel likewise reaches 1.81, not 1.8.
    float left = 3.f * (29.f / 30.f);
    EXPECT_NEAR(camObject.position().x, 3.f - left * (29.f / 30.f), 1e-5);
    EXPECT_NEAR(panel.localScale().x, 1.f + 0.9f * 0.9f, 1e-5);
}

TEST_F(Pools, TheUnitPoolHandsOutInactiveStonesAndGrowsWhenAllAreOut) {
    auto& m = engine->CreateObject("UnitPools").AddComponent<ObjectPoolManagerHaveScript>();
    EXPECT_EQ(ObjectPoolManagerHaveScript::Instance(), &m);
    ASSERT_NE(m.stonePooler, nullptr);
    EXPECT_EQ(m.stonePooler->gameObject().name, "stonePooler");
    EXPECT_EQ(m.go, &m.stonePooler->gameObject());
    ObjectPoolerHaveScript& pool = *m.stonePooler;
    ASSERT_EQ(pool.PooledUnit.size(), 150u);
    for (Unit* u : pool.PooledUnit) {
        ASSERT_FALSE(u->gameObject().activeSelf());
        ASSERT_EQ(u->_spawnType, MapLevelManager::SPAWNTYPE::STONE);
    }
    // Activates the units directly, without asking the pool, so the next request finds none free
    // and has to make number 151.
    for (Unit* u : pool.PooledUnit) u->gameObject().setActive(true);
    Unit* extra = pool.GetUnitPooledObject();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool.PooledUnit.size(), 151u);
    EXPECT_FALSE(extra->gameObject().activeSelf());
    m.ClearAllPool();
    // The extra unit was inactive before the clear and would have been returned then. Getting the
    // front unit shows that the clear freed the earlier ones.
    EXPECT_EQ(pool.GetUnitPooledObject(), pool.PooledUnit.front());

    auto& second = engine->CreateObject("UnitPools 2").AddComponent<ObjectPoolManagerHaveScript>();
    // A second manager makes no pool of its own. Its object stays until the next frame, so the
    // reference must not be used after that.
    EXPECT_EQ(second.stonePooler, nullptr);
    engine->Frame();
    EXPECT_EQ(engine->Find("UnitPools 2"), nullptr);
    EXPECT_EQ(ObjectPoolManagerHaveScript::Instance(), &m);
}

// The play scene holds the effect pools; leaving it hides what still plays, and the pools outlive it.
TEST_F(Pools, LeavingThePlaySceneHidesTheEffectsAndKeepsThePools) {
    // Resetting first destroys the old engine before the new one is built; assignment alone would
    // have both alive for a moment. The new engine has none of SetUp's registrations, so
    // registerGame supplies them.
    engine.reset();
    engine = std::make_unique<Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
    app::registerGame(*engine, nullptr);
    ASSERT_TRUE(engine->StartScene("MainGame"));
    engine->Frame();
    ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
    ASSERT_NE(pools, nullptr);
    ASSERT_NE(GameManager::Instance(), nullptr);
    pools->effectDestroyPooler->GetPooledObject()->setActive(true);
    pools->effectWaterFirePooler->GetPooledObject()->setActive(true);

    GameManager::Instance()->OnNextLevel();
    // Checked before any frame runs, so the effects were hidden by OnNextLevel itself and did not
    // simply fade out.
    for (ObjectPooler* pool : pools->AllPool) EXPECT_FALSE(pool->CheckPoolerObjectActive()) << pool->gameObject().name;
    // Six frames, enough for the new play scene to load and its surplus manager to go.
    run(0.1);
    EXPECT_EQ(ObjectPoolerManager::Instance(), pools) << "the new play scene's manager removed itself";
    EXPECT_EQ(pools->effectDestroyPooler->PooledObjects.size(), 30u);
    int managers = 0;
    // Objects already marked destroyed are skipped, since they can still be in the engine's list.
    for (auto& o : engine->objects())
        if (!o->destroyed() && o->GetComponent<ObjectPoolerManager>()) ++managers;
    EXPECT_EQ(managers, 1);

    engine.reset();
}

}  // namespace
