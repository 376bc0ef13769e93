/*
 * Tests gems, chests, saws, ropes and the hearts indicator, first as single components and then in
 * whole levels. The fixture builds a fresh engine for each test with a game manager, a hero and a
 * lava collider. Most component tests call the trigger handlers directly with one of those
 * colliders, then read the effect from the shared hero state, game state and gem allowance. Frames
 * are stepped where an effect needs time or a component has to start. The last part replays
 * scripted levels in the game process and checks its report and trace.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../app/RunProcess.h"
#include "../platform/TestEngine.h"
#include "LevelReplay.h"
#include "characters/PlayerManager.h"
#include "mechanics/Chest.h"
#include "mechanics/DetectHearts.h"
#include "mechanics/Gems.h"
#include "play/ObjectPooler.h"
#include "play/ObjectPoolerManager.h"
#include "characters/RegisterCharacters.h"
#include "mechanics/RegisterMechanics.h"
#include "play/RegisterPlay.h"
#include "play/RegisterPlay.h"
#include "play/RegisterPlay.h"
#include "mechanics/RopeManager.h"
#include "mechanics/RopeNode.h"
#include "mechanics/Saw.h"
#include "platform/Animator.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/HingeJoint2D.h"
#include "platform/Prefab.h"
#include "platform/Rigidbody2D.h"
#include "session/GameManager.h"
#include "session/MapLevelManager.h"
#include "play/Utils.h"

using namespace engine;
using GS = GameManager::GAMESTATE;
using PS = PlayerManager::P_STATE;

namespace {

// A level in play without its UI: a session controller, a stand-in hero (a PlayerManager with a
// body tagged "BodyPlayer") and lava to touch things with, on the shipped templates.
class Hazards : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::unique_ptr<Engine> engine;
    // The engine owns what these pointers refer to, so they are valid only between SetUp and the
    // reset in TearDown.
    GameManager* gm = nullptr;
    PlayerManager* hero = nullptr;
    Collider2D* heroBody = nullptr;
    Collider2D* lava = nullptr;

    void SetUp() override {
        engine = std::make_unique<Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        // The component types are registered before any object is built, so that copies of the
        // shipped templates can be made from them.
        registerPlay(engine->registry());
        registerMechanics(engine->registry());
        registerCharacters(engine->registry());
        Utils::Attach(*engine);
        gm = &engine->CreateObject("GameManager").AddComponent<GameManager>();
        gm->isTest = true;
        gm->gameState = LevelState(GS::PLAYING);
        GameObject& h = engine->CreateObject("Hero");
        h.setPosition({-3.f, 0.f});
        hero = &h.AddComponent<PlayerManager>();
        // The collider sits on a child while PlayerManager sits on the parent, so a handler given
        // heroBody receives the child's tag and not the hero object itself.
        GameObject& body = engine->CreateObject("Body", &h);
        body.tag = "BodyPlayer";
        heroBody = &body.AddComponent<BoxCollider2D>();
        GameObject& l = engine->CreateObject("Lava");
        l.tag = Utils::TAG_LAVA;
        // Five units across and four down from the hero, so the two do not overlap by themselves.
        // The burst test relies on this exact position.
        l.setPosition({2.f, -4.f});
        lava = &l.AddComponent<CircleCollider2D>();
        engine->Frame();
    }
    void TearDown() override {
        engine.reset();
    }

    void run(double seconds) { enginetest::runFor(*engine, seconds); }
    GameObject& copy(const std::string& name, Vec2 at = {}) {
        return *enginetest::copyTemplate(*engine, name, at);
    }
    // A bare Gems component without the template's body or art. Layer 11 is set so that a test can
    // see it change to 0 when the gem is lost.
    Gems& gem(const std::string& name) {
        GameObject& o = engine->CreateObject(name);
        o.setLayer(11);
        return o.AddComponent<Gems>();
    }
    Collider2D& tagged(const std::string& tag) {
        GameObject& o = engine->CreateObject(tag + " thing");
        o.tag = tag;
        return o.AddComponent<BoxCollider2D>();
    }
    // Called only by tests that look at bursts; the others run without a pool manager. The poolers
    // are used straight after this call, with no frame in between.
    ObjectPoolerManager& pools() { return engine->CreateObject("Pools").AddComponent<ObjectPoolerManager>(); }
};

// ---- gems ----

TEST_F(Hazards, LavaTakesGemsFromTheAllowanceAndTheLastOneAllowedKillsTheHero) {
    struct Case {
        const char* what;
        PS heroState;
        GS gameState;
        bool dies;
    };
    // In the last two cases the gems still hide and the allowance still falls to 0; only the
    // hero's death and the loss of the level are held back.
    const Case cases[] = {
        {"playing hero", PS::PLAYING, GS::PLAYING, true},
        {"running hero", PS::RUNNING, GS::PLAYING, true},
        {"attacking hero", PS::ATTACK, GS::PLAYING, false},
        {"level already won", PS::PLAYING, GS::WIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rounds share one hero and one manager, and the first round leaves them at DIE and
        // LOSE, so both are set again here.
        hero->pState = c.heroState;
        gm->gameState = LevelState(c.gameState);
        gm->totalGems = 7;  // a heap of 10: 10 - trunc(10 * 0.3)
        for (int i = 1; i <= 7; ++i) {
            Gems& g = gem("Gem " + std::to_string(i));
            g.OnTriggerEnter2D(*lava);
            EXPECT_FALSE(g.gameObject().activeSelf());
            EXPECT_EQ(g.gameObject().layer(), 0);
            EXPECT_EQ(gm->totalGems, 7 - i);
            // The seventh gem brings the allowance to 0 and may kill the hero, so its outcome is
            // checked after the loop.
            if (i < 7) {
                EXPECT_EQ(hero->pState, c.heroState) << "gem " << i << " only hides";
            }
        }
        EXPECT_EQ(hero->pState == PS::DIE, c.dies);
        EXPECT_EQ(gm->gameState == GS::LOSE, c.dies);
    }
}

TEST_F(Hazards, GemsAnswerTheHeroAndTheGroundAndLeaveTheAllowanceAlone) {
    gm->totalGems = 3;
    Gems& g = gem("Gem");
    EXPECT_FALSE(g.isGround);
    g.OnTriggerEnter2D(tagged("Ground"));
    EXPECT_TRUE(g.isGround);
    // The stone has no check of its own; the gem still being active and the allowance still being
    // 3 at the end cover it.
    g.OnTriggerEnter2D(tagged(Utils::TAG_STONE));
    g.OnTriggerEnter2D(*heroBody);
    EXPECT_TRUE(hero->win) << "a gem touched in a chest level still wins, through the collect";
    EXPECT_TRUE(g.gameObject().activeSelf());
    EXPECT_EQ(gm->totalGems, 3);
}

TEST_F(Hazards, SomeGemsLostToLavaLeaveADestroyBurstAtTheLava) {
    ObjectPooler& bursts = *pools().effectDestroyPooler;
    // Large enough that 60 lost gems leave 940, so the level is not lost midway.
    gm->totalGems = 1000;
    // At one burst in nine gems, 60 gems give about 7, well inside the accepted range of 1 to 29.
    const int gems = 60;
    for (int i = 0; i < gems; ++i) gem("Gem " + std::to_string(i)).OnTriggerEnter2D(*lava);
    int shown = 0;
    for (GameObject* fx : bursts.PooledObjects) {
        if (!fx->activeSelf()) continue;
        ++shown;
        // The burst belongs where the lava is, at (2, -4), not where the gem was.
        EXPECT_FLOAT_EQ(fx->position().x, 2.f);
        EXPECT_FLOAT_EQ(fx->position().y, -4.f);
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, gems / 2) << "about one gem in nine";
}

// ---- chest ----

TEST_F(Hazards, TheChestIsTheTargetOfAChestLevelUnlessItFallsIntoPlace) {
    GameObject& root = engine->CreateObject("Level");
    auto& level = root.AddComponent<MapLevelManager>();
    level.questType = MapLevelManager::QUEST_TYPE::OPEN_CHEST;
    GameObject& falling = copy("Chest", {1.f, 0.f});
    // Set before the first frame, because a chest claims the level's target during that frame.
    falling.GetComponent<Chest>()->fallingChest = true;
    engine->Frame();
    EXPECT_EQ(level.trTarget, nullptr);
    GameObject& chest = copy("Chest", {0.f, 0.f});
    engine->Frame();
    EXPECT_EQ(level.trTarget, &chest);
    EXPECT_EQ(chest.GetComponent<Chest>()->rig2d, chest.GetComponent<Rigidbody2D>());
}

// Running does not count as playing here, although a running hero does die when the gem allowance
// runs out.
TEST_F(Hazards, LavaDestroysTheChestOnlyOnTheFirstContactWhileTheHeroPlays) {
    struct Case {
        const char* what;
        PS heroState;
        GS gameState;
        bool destroyed;
    };
    const Case cases[] = {
        {"hero playing", PS::PLAYING, GS::PLAYING, true},
        {"level won", PS::PLAYING, GS::WIN, false},
        {"hero attacking", PS::ATTACK, GS::PLAYING, false},
        {"hero running", PS::RUNNING, GS::PLAYING, false},
    };
    ObjectPooler& bursts = *pools().effectDestroyPooler;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A burst left active by an earlier round would make the pool check below true for a chest
        // that was not destroyed.
        bursts.DisableAllObject();
        hero->pState = c.heroState;
        gm->gameState = LevelState(c.gameState);
        GameObject& o = copy("Chest");
        engine->Frame();
        Chest& chest = *o.GetComponent<Chest>();
        chest.OnTriggerEnter2D(*lava);
        // The first lava contact is used up even when it does no harm, which is why the second
        // contact below has no effect.
        EXPECT_TRUE(chest.hasDetect);
        EXPECT_EQ(chest.destroyed(), c.destroyed);
        EXPECT_EQ(o.activeSelf(), !c.destroyed);
        EXPECT_EQ(hero->pState == PS::DIE, c.destroyed);
        EXPECT_EQ(bursts.CheckPoolerObjectActive(), c.destroyed);
        if (!c.destroyed) {
            // Later lava, now with the hero in play, no longer destroys it.
            hero->pState = PS::PLAYING;
            gm->gameState = LevelState(GS::PLAYING);
            chest.OnTriggerEnter2D(*lava);
            EXPECT_TRUE(o.activeSelf());
            EXPECT_EQ(hero->pState, PS::PLAYING);
        }
        hero->pState = PS::PLAYING;
        gm->gameState = LevelState(GS::PLAYING);
        // A frame follows the removal so that the old chest is gone before the next round copies a
        // new one.
        engine->Destroy(o);
        engine->Frame();
    }
}

TEST_F(Hazards, TheHeroOpensTheChestAndTheLidPlaysBeforeTheGlowShows) {
    GameObject& o = copy("Chest");
    engine->Frame();
    Chest& chest = *o.GetComponent<Chest>();
    ASSERT_NE(chest.saChest, nullptr);
    ASSERT_NE(chest._pOpenChest, nullptr);
    EXPECT_FALSE(chest._pOpenChest->activeSelf());

    chest.OnTriggerEnter2D(*heroBody);
    EXPECT_EQ(gm->gameState, GS::WIN);
    EXPECT_TRUE(hero->win);
    EXPECT_TRUE(chest.opened());
    // The position is frozen as soon as the chest opens, before the lid has moved.
    EXPECT_EQ(o.GetComponent<Rigidbody2D>()->constraints(), RigidbodyConstraints2D::FreezePosition);
    // The waits add up: at 0.1 s the lid is still shut, at 0.3 s it is opening without the glow,
    // and at 0.8 s the glow shows.
    run(0.1);
    EXPECT_NE(chest.saChest->currentState(), "open") << "the lid waits 0.2 s";
    run(0.2);
    EXPECT_EQ(chest.saChest->currentState(), "open");
    EXPECT_FALSE(chest._pOpenChest->activeSelf());
    run(0.5);
    EXPECT_TRUE(chest._pOpenChest->activeSelf());
    EXPECT_EQ(Chest::report(*engine), (nlohmann::json{{"opened", true}, {"destroyed", false}}));

    // Lava after the win changes nothing.
    chest.OnTriggerEnter2D(*lava);
    EXPECT_TRUE(o.activeSelf());
}

TEST_F(Hazards, AChestTouchedAfterTheLevelWasLostStaysShut) {
    GameObject& o = copy("Chest");
    engine->Frame();
    Chest& chest = *o.GetComponent<Chest>();
    gm->gameState = LevelState(GS::LOSE);
    chest.OnTriggerEnter2D(*heroBody);
    // Longer than the 0.8 s by which a won chest shows its glow, so a delayed opening would be
    // noticed too.
    run(1.0);
    EXPECT_EQ(gm->gameState, GS::LOSE);
    EXPECT_FALSE(chest.opened());
    EXPECT_FALSE(hero->win);
    EXPECT_FALSE(chest._pOpenChest->activeSelf());
    EXPECT_EQ(Chest::report(*engine), (nlohmann::json{{"opened", false}, {"destroyed", false}}));
}

// ---- saw ----

TEST_F(Hazards, ASawAtSpeed36TurnsOnceASecond) {
    GameObject& saw = copy("Saw", {0.f, 3.f});
    EXPECT_FLOAT_EQ(saw.GetComponent<Saw>()->RotationSpeed, 36.f);
    engine->Frame();  // its first frame
    // Measured after the first frame, so that only the timed runs count. Speed 36 gives 360
    // degrees a second, hence 180 after 0.5 s. The angle is not wrapped, otherwise a full turn
    // would read as 0.
    float start = saw.localRotation();
    run(0.5);
    EXPECT_NEAR(saw.localRotation() - start, 180.f, 0.01f);
    run(0.5);
    EXPECT_NEAR(saw.localRotation() - start, 360.f, 0.01f);
}

TEST_F(Hazards, TheSawKillsTheHeroWhateverItsStateUnlessTheLevelIsWon) {
    Saw& saw = *copy("Saw").GetComponent<Saw>();
    engine->Frame();
    saw.OnTriggerEnter2D(*lava);
    EXPECT_EQ(hero->pState, PS::PLAYING);
    gm->gameState = LevelState(GS::WIN);
    saw.OnTriggerEnter2D(*heroBody);
    EXPECT_EQ(hero->pState, PS::PLAYING);
    gm->gameState = LevelState(GS::PLAYING);
    // Attacking spares the hero when lava takes the gems or the chest, but not from the saw.
    hero->pState = PS::ATTACK;
    saw.OnTriggerEnter2D(*heroBody);
    EXPECT_EQ(hero->pState, PS::DIE);
    EXPECT_EQ(gm->gameState, GS::LOSE);
}

// ---- ropes ----

TEST_F(Hazards, CuttingARopeHidesItAndDropsWhatItHeld) {
    // Cleared first so that the check below proves the new RopeManager turned it on.
    gm->canUseTrail = false;
    auto& manager = engine->CreateObject("RopeManager").AddComponent<RopeManager>();
    EXPECT_EQ(RopeManager::Instance(), &manager);
    EXPECT_TRUE(gm->canUseTrail) << "the trail shows in rope levels";

    GameObject& rope = copy("Rope", {0.f, 3.f});
    auto segments = rope.GetComponentsInChildren<RopeNode>();
    ASSERT_EQ(segments.size(), 6u);
    // No frame has run since the copy, so the nodes must already have their tag, layer, parent and
    // hinge at this point.
    for (RopeNode* n : segments) {
        EXPECT_EQ(n->gameObject().tag, "Rope");
        EXPECT_EQ(n->gameObject().layer(), 8);
        EXPECT_EQ(n->gRopeParent, &rope);
        ASSERT_NE(n->hingeJoin2D, nullptr);
    }
    RopeNode& last = *segments.back();
    GameObject& weight = engine->CreateObject("Weight");
    weight.setPosition({0.f, last.gameObject().position().y - 0.3f});
    weight.AddComponent<Rigidbody2D>();
    weight.AddComponent<BoxCollider2D>().setSize({0.3f, 0.3f});
    auto& hook = weight.AddComponent<HingeJoint2D>();
    // The anchor is in the weight's own coordinates: 0.15 up is the top edge of its 0.3 high box,
    // 0.15 below the last segment's position.
    hook.setAnchor({0.f, 0.15f});
    hook.setConnectedBody(last._rig);
    run(1.0);
    float hanging = weight.position().y;
    // The rope starts at y = 3, so the weight must still be above 0.6 after a second of swinging
    // and settling.
    EXPECT_GT(hanging, 3.f - 2.4f) << "held by the rope";
    // json::array makes the outer braces a list, while the inner name and value pairs become an
    // object.
    EXPECT_EQ(RopeManager::report(*engine), (nlohmann::json::array({{{"name", "Rope"}, {"cut", false}}})));

    manager.UnUseRope(segments[2]);
    // Only the cut node's hinge is disabled, yet every child of the rope is hidden, and that is
    // what frees the weight on the last segment.
    EXPECT_FALSE(segments[2]->hingeJoin2D->enabled());
    for (GameObject* child : rope.children()) EXPECT_FALSE(child->activeSelf());
    run(0.5);
    EXPECT_LT(weight.position().y, hanging - 0.8f) << "falls once the rope is gone";
    EXPECT_EQ(RopeManager::report(*engine), (nlohmann::json::array({{{"name", "Rope"}, {"cut", true}}})));

    manager.UnUseRope(segments[2]);  // a second cut changes nothing more
    // A null node must be accepted and leave the rope as it was.
    manager.UnUseRope(nullptr);
    EXPECT_FALSE(segments[2]->hingeJoin2D->enabled());
    EXPECT_TRUE(segments[0]->hingeJoin2D->enabled()) << "only the cut node lets go";
    for (GameObject* child : rope.children()) EXPECT_FALSE(child->activeSelf());
}

// ---- hearts indicator ----

TEST_F(Hazards, TheHeartsIndicatorShowsWhileHeartsAreMissingUntilClosed) {
    GameObject& indicator = engine->CreateObject("refill");
    auto& detect = engine->CreateObject("DetectHearts").AddComponent<DetectHearts>();
    detect.obj = &indicator;
    // The indicator follows the heart count frame by frame: shown at 2, hidden at 3, shown again
    // at 2. Each change therefore needs a frame before it is checked.
    Utils::state().currentHearts = 2;
    engine->Frame();
    EXPECT_TRUE(indicator.activeSelf());
    Utils::state().currentHearts = 3;  // the third heart comes back
    engine->Frame();
    EXPECT_FALSE(indicator.activeSelf());
    Utils::state().currentHearts = 2;  // one is spent
    engine->Frame();
    EXPECT_TRUE(indicator.activeSelf());
    detect.setClose();
    engine->Frame();
    EXPECT_FALSE(indicator.activeSelf());
    // Losing another heart would show the indicator again if setClose had only hidden it once.
    Utils::state().currentHearts = 1;
    engine->Frame();
    EXPECT_FALSE(indicator.activeSelf()) << "closed for the rest of the scene";
}

// ---- the hazard levels, played by the game through their committed scripts ----

struct LevelRun {
    // The until value serves twice: as the flag that stops the run and as the state the report
    // must show.
    const char* level;
    const char* until;
    const char* traceEvent;  // what ended it, as the trace shows it
};

class HazardLevels : public LevelReplay<LevelRun> {
protected:
    // This hides the base class's play, so the call inside names the base explicitly; an
    // unqualified call would look for this one-argument version.
    nlohmann::json play(const LevelRun& run) {
        return LevelReplay<LevelRun>::play(run.level, std::string("--until ") + run.until + " --max-seconds 10");
    }
};

TEST_P(HazardLevels, EndsThroughItsHazard) {
    const LevelRun& run = GetParam();
    nlohmann::json report = play(run);
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["level"]["state"], run.until);
    // A run stopped by the 10 s limit would report about 10, so staying under 9 shows that the
    // hazard ended it.
    EXPECT_LT(report["time"].get<double>(), 9.0) << "ended by the level, not by the clock";
    // The closing quote is part of the search text, so an event whose name merely starts the same
    // way does not match.
    EXPECT_NE(trace.find(std::string(R"("event":")") + run.traceEvent + "\""), std::string::npos) << trace;
    std::string level = run.level;
    if (level == "hazard_rope") {
        EXPECT_EQ(report["ropes"], nlohmann::json::parse(R"([{"name": "Rope", "cut": true}])"));
        EXPECT_EQ(report["chest"], nlohmann::json::parse(R"({"opened": true, "destroyed": false})"));
    } else if (level == "hazard_chest") {
        EXPECT_EQ(report["chest"], nlohmann::json::parse(R"({"opened": false, "destroyed": true})"));
        // This text match relies on the trace writing effect directly before event, without
        // spaces.
        EXPECT_NE(trace.find(R"("effect":false,"event":"hero_die")"), std::string::npos);
    } else if (level == "hazard_gems") {
        // A heap of 10 allows 7: the 7th gem lost ends the level, the hero dying without effect.
        std::size_t lost = 0;
        for (std::size_t at = trace.find("gem_lost"); at != std::string::npos; at = trace.find("gem_lost", at + 1)) ++lost;
        // At least 7 rather than exactly 7, so gems lost after the deciding one do not fail the
        // test.
        EXPECT_GE(lost, 7u);
        EXPECT_NE(trace.find(R"("totalGems":0)"), std::string::npos);
        EXPECT_NE(trace.find(R"("effect":false,"event":"hero_die")"), std::string::npos);
    }
}

// The rope level is the only one that ends in a win: there the cut rope leads to an opened chest.
// The level names double as test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Replays, HazardLevels,
                         ::testing::Values(LevelRun{"hazard_gems", "LOSE", "gem_lost"},
                                           LevelRun{"hazard_chest", "LOSE", "chest"},
                                           LevelRun{"hazard_saw", "LOSE", "saw"},
                                           LevelRun{"hazard_rope", "WIN", "rope"}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
