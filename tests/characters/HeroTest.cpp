/*
 * Runs the hero through a headless engine and checks how it walks, hops, dies, wins, blinks and
 * fights with the sword. The fixture builds a session, a level, a floor and the hero; a test then
 * sets public flags or calls handlers, lets frames pass and reads back state, velocity and
 * animation. Walking off unaided needs the session's playerMove set and no key pin left in the
 * level's stick list. Tests with a table of cases tear the scene down and rebuild it for each row,
 * so hero and session start fresh. The sword tests add simple bodies for hostage and enemy.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../platform/TestEngine.h"
#include "characters/EnemyBase.h"
#include "characters/HostageManager.h"
#include "characters/PlayerManager.h"
#include "characters/Sword.h"
#include "characters/RegisterCharacters.h"
#include "mechanics/RegisterMechanics.h"
#include "play/RegisterPlay.h"
#include "play/RegisterPlay.h"
#include "play/RegisterPlay.h"
#include "mechanics/StickBarrier.h"
#include "mechanics/Unit.h"
#include "platform/AnimationState.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/Prefab.h"
#include "platform/Rigidbody2D.h"
#include "platform/SkeletonAnimation.h"
#include "session/GameManager.h"
#include "session/MapLevelManager.h"
#include "play/Utils.h"

using namespace engine;
using GS = GameManager::GAMESTATE;
using PS = PlayerManager::P_STATE;

namespace {

constexpr int kPinLayer = 10;

// A level in play without its UI: a session controller in test mode, a level root, a long floor and
// the shipped hero template standing on it at the origin, facing right.
class HeroTest : public ::testing::Test {
protected:
    // Declared before the engine so that it is destroyed after it, as the engine works with this
    // path. A scene rebuilt within one test reuses the same directory.
    enginetest::TempDir dir;
    std::unique_ptr<Engine> engine;
    // These plain pointers lead into objects the engine owns: they dangle once TearDown resets it,
    // until SetUp fills them in again.
    GameManager* gm = nullptr;
    MapLevelManager* level = nullptr;
    PlayerManager* hero = nullptr;

    // Component types are registered before the hero template is copied, because the copy is built
    // from them. The single frame before the state becomes PLAYING lets first-frame work finish,
    // so that work cannot overwrite the state.
    void SetUp() override {
        engine = std::make_unique<Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        registerPlay(engine->registry());
        registerMechanics(engine->registry());
        registerCharacters(engine->registry());
        MapLevelManager::Register(engine->registry());
        Utils::Attach(*engine);
        gm = &engine->CreateObject("GameManager").AddComponent<GameManager>();
        gm->isTest = true;
        level = &engine->CreateObject("Level").AddComponent<MapLevelManager>();
        // Centred at -0.5 and 1 high, the floor has its top at y = 0, where the hero is placed; it
        // reaches from x = -15 to 15.
        box("Floor", {0, -0.5f}, {30, 1}).tag = Utils::TAG_WALL_BOTTOM;
        hero = copy("PinHero", {0, 0}).GetComponent<PlayerManager>();
        ASSERT_NE(hero, nullptr);
        engine->Frame();
        gm->gameState = LevelState(GS::PLAYING);
    }
    // A test may call this by hand before GoogleTest does: it destroys whatever scene is current,
    // and resetting an empty pointer does nothing.
    void TearDown() override {
        engine.reset();
    }

    void run(double seconds) { enginetest::runFor(*engine, seconds); }
    // One frame of exactly one physics step.
    void step() { engine->Frame(engine->time().fixedDeltaTime); }
    GameObject& copy(const std::string& name, Vec2 at) {
        return *enginetest::copyTemplate(*engine, name, at);
    }
    // Adds a collider but no Rigidbody2D, so the box stays where it is put. The caller sets the
    // tag afterwards where one matters.
    GameObject& box(const std::string& name, Vec2 at, Vec2 size, int layer = 0) {
        GameObject& o = engine->CreateObject(name);
        o.setLayer(layer);
        o.setPosition(at);
        o.AddComponent<BoxCollider2D>().setSize(size);
        return o;
    }
    // A standing pin (the blocking probe sees its layer) across the hero's way.
    GameObject& pinAt(float x) { return box("Pin", {x, 1.5f}, {0.24f, 3.f}, kPinLayer); }
    // Reads the physics body's velocity, which a contact can change, and not the hero's own
    // movement vector.
    float vx() const { return hero->_rig2D->velocity().x; }
    // Lets the hero start on its own: no key pin left.
    void release() { gm->playerMove = true; }
    // Sets the same three flags the hero sets when it starts by itself, skipping the wait and the
    // choice of direction.
    void walkRight() {
        hero->beginMove = true;
        hero->isMoveRight = true;
        hero->isMoveLeft = false;
    }
};

TEST_F(HeroTest, AnUnarmedHeroWaitsForTheLastKeyPinThenWalksTheWayItFaces) {
    GameObject& key = engine->CreateObject("Key pin");
    level->lstAllStick.push_back(&key.AddComponent<StickBarrier>());
    release();
    run(2.0);
    EXPECT_FALSE(hero->beginMove);
    EXPECT_NEAR(hero->gameObject().position().x, 0.f, 1e-3f);
    EXPECT_EQ(hero->currentAnimation(), "idle");

    // The list is emptied before the pin is destroyed, so it never holds a pointer to a dead
    // component.
    level->lstAllStick.clear();
    engine->Destroy(key);
    run(0.2);
    EXPECT_FALSE(hero->beginMove) << "the start waits a quarter second";
    run(0.2);
    EXPECT_TRUE(hero->beginMove);
    EXPECT_TRUE(hero->isMoveRight);
    EXPECT_FALSE(hero->isMoveLeft);
    EXPECT_FLOAT_EQ(vx(), hero->moveSpeed);
    EXPECT_EQ(hero->currentAnimation(), "run");
}

// No key pin exists here, so playerMove alone keeps the hero still; 1.5 s is far longer than the
// usual start delay.
TEST_F(HeroTest, WithoutTheSessionLettingItMoveTheHeroNeverStarts) {
    gm->playerMove = false;
    run(1.5);
    EXPECT_FALSE(hero->beginMove);
    EXPECT_FLOAT_EQ(vx(), 0.f);
}

TEST_F(HeroTest, APinAheadStopsAnUnarmedHeroUntilTheStepItLeavesTheProbe) {
    GameObject& pin = pinAt(1.5f);
    release();
    run(2.0);
    float stoppedAt = hero->gameObject().position().x;
    EXPECT_GT(stoppedAt, 0.5f);
    // The pin is 0.24 wide, so its near face lies at 1.5 - 0.12 = 1.38. The hero's position must
    // stay another 0.2 short of that, left of 1.18.
    EXPECT_LT(stoppedAt, 1.5f - 0.12f - 0.2f) << "it stands clear of the pin";
    EXPECT_TRUE(hero->beginMove) << "it still means to walk";
    EXPECT_FLOAT_EQ(vx(), 0.f);
    EXPECT_EQ(hero->currentAnimation(), "idle");
    EXPECT_TRUE(hero->hit2D);

    // One frame with one physics step must be enough to clear hit2D, restore the speed and change
    // the animation, so the stop may not be latched.
    pin.setActive(false);
    step();
    EXPECT_FALSE(hero->hit2D);
    EXPECT_FLOAT_EQ(vx(), hero->moveSpeed);
    EXPECT_EQ(hero->currentAnimation(), "run");
}

TEST_F(HeroTest, AnArmedHeroWalksOnWhateverTheBlockingProbeSees) {
    pinAt(0.6f);
    hero->isTakeSword = true;
    release();
    // An armed hero does not start by itself, so the walk is switched on by hand.
    walkRight();
    run(0.3);
    EXPECT_TRUE(hero->hit2D);
    // The intended speed is checked, not the body's: the pin's near face is at 0.48, and pressing
    // against it could slow the body although the hero still walks.
    EXPECT_FLOAT_EQ(hero->movement.x, hero->moveSpeed);
    EXPECT_EQ(hero->currentAnimation(), "run (kiem)");
}

TEST_F(HeroTest, WalkingLeftMirrorsTheObjectButNeverTheSkeletonOrItsProbes) {
    // A skeleton flipped to -1 makes the hero face left, and the automatic start takes its
    // direction from that.
    hero->saPlayer->skeleton().scaleX = -1.f;
    release();
    run(0.5);
    ASSERT_TRUE(hero->isMoveLeft);
    EXPECT_FLOAT_EQ(vx(), -hero->moveSpeed);
    EXPECT_EQ(hero->gameObject().localScale().x, -1.f);
    // The mirrored object must not mirror the skeleton too: its own scaleX is already -1, and a
    // second flip would turn it back to the right.
    EXPECT_EQ(hero->saPlayer->gameObject().lossyScale().x, 1.f);
    EXPECT_LT(hero->vEnd.x, hero->vStart.x) << "the blocking probe looks the way it walks";
    EXPECT_LT(hero->checkJumpEnd.x, hero->checkJumpStart.x);
}

TEST_F(HeroTest, OnlyStonesOtherThanFallingOnesAndBlockersMakeTheHeroHop) {
    struct Case {
        const char* tag;
        const char* name;
        bool hops;
    };
    // Both tag and name decide: a Tag_Stone object hops the hero unless it is named FallingStone.
    // The refused boxes are just as solid, so the hero gets stuck in front of them.
    for (const Case& c : {Case{"Tag_Stone", "Stone", true}, Case{"Tag_Stone", "FallingStone", false},
                          Case{"Chan", "Block", true}, Case{"Wall_Bottom", "Step", false},
                          Case{"Untagged", "Crate", false}}) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.name);
        // GoogleTest builds the fixture once per test, so each row replaces the scene itself; the
        // old engine goes before the new one is made.
        TearDown();
        SetUp();
        GameObject& o = box(c.name, {1.2f, 0.15f}, {0.3f, 0.3f});
        o.tag = c.tag;
        release();
        float highest = 0.f;
        for (int i = 0; i < 150; ++i) {
            engine->Frame();
            highest = std::max(highest, hero->gameObject().position().y);
        }
        // The box is 0.3 high and ends at x = 1.35, so a height above 0.3 together with an x
        // beyond 1.5 means the hero went over it and not merely jumped on the spot.
        EXPECT_EQ(highest > 0.3f, c.hops) << "highest " << highest;
        EXPECT_EQ(hero->gameObject().position().x > 1.5f, c.hops);
    }
}

TEST_F(HeroTest, AHardenedUnitAheadIsAStoneToHopOver) {
    for (const char* unit : {"LavaUnit", "WaterUnit"}) {
        SCOPED_TRACE(unit);
        TearDown();
        SetUp();
        GameObject& pebble = copy(unit, {1.2f, 0.07f});
        // Hardened before any frame runs with it in the scene, so the hero meets stone from the
        // start and not liquid.
        pebble.GetComponent<Unit>()->ChangeStone();
        release();
        float highest = 0.f;
        for (int i = 0; i < 150; ++i) {
            engine->Frame();
            highest = std::max(highest, hero->gameObject().position().y);
        }
        EXPECT_GT(highest, 0.3f);
        EXPECT_GT(hero->gameObject().position().x, 1.5f);
        // Crossing is not enough: the hardened unit must also have lost its power to kill the
        // hero.
        EXPECT_NE(hero->pState, PS::DIE);
    }
}

TEST_F(HeroTest, MovementMarkersSetTheWalkAndTheFacing) {
    struct Case {
        const char* marker;
        bool armed;
        bool beginMove, left, right;
        float facing;
    };
    // Marker_ChangeDirLeft shows why armed is a column: it turns an unarmed hero without starting
    // it, but an armed one also begins to walk.
    for (const Case& c : {Case{"Marker_wait", false, false, false, false, 1.f},
                          Case{"Marker_run_Right", false, true, false, true, 1.f},
                          Case{"Marker_run_Left", false, true, true, false, -1.f},
                          Case{"Marker_ChangeDirLeft", false, false, true, false, -1.f},
                          Case{"Marker_ChangeDirLeft", true, true, true, false, -1.f},
                          Case{"Marker_ChangeDir", true, true, false, true, 1.f}}) {
        SCOPED_TRACE(std::string(c.marker) + (c.armed ? " armed" : " unarmed"));
        TearDown();
        SetUp();
        hero->isTakeSword = c.armed;
        // Placed at (5, 5), out of the hero's reach, so the handler runs because of the direct
        // call below and not through a physics contact.
        GameObject& marker = copy(c.marker, {5, 5});
        engine->Frame();
        hero->OnTriggerEnter2D(*marker.GetComponent<Collider2D>());
        EXPECT_EQ(hero->beginMove, c.beginMove);
        EXPECT_EQ(hero->isMoveLeft, c.left);
        EXPECT_EQ(hero->isMoveRight, c.right);
        EXPECT_EQ(hero->facing(), c.facing);
        // The marker turns the hero without scaling its object; that mirroring belongs to the
        // walk, and no frame has run since the call.
        EXPECT_EQ(hero->gameObject().localScale().x, 1.f);
    }
}

TEST_F(HeroTest, AWaitMarkerStopsAWalkingHeroAndAJumpMarkerKicksItUp) {
    walkRight();
    GameObject& wait = copy("Marker_wait", {5, 5});
    GameObject& jump = copy("Marker_Jump", {6, 5});
    engine->Frame();
    hero->OnTriggerEnter2D(*wait.GetComponent<Collider2D>());
    EXPECT_FALSE(hero->beginMove || hero->isMoveLeft || hero->isMoveRight);
    hero->isJump = true;  // a marker hop happens even in the air
    hero->OnTriggerEnter2D(*jump.GetComponent<Collider2D>());
    EXPECT_TRUE(hero->isJump);
    // Read before another frame runs, so gravity has not yet reduced the kick of 1 across and 4
    // up.
    EXPECT_FLOAT_EQ(hero->_rig2D->velocity().x, 1.f);
    EXPECT_FLOAT_EQ(hero->_rig2D->velocity().y, 4.f);
}

TEST_F(HeroTest, TrapsAndArrowsKillTheHeroOnceAndNotAfterAWin) {
    GameObject& trap = box("Spikes", {5, 5}, {1, 1});
    trap.tag = "Trap_Other";
    GameObject& arrow = box("Arrow", {7, 5}, {1, 1});
    arrow.tag = "arrow";
    // The same handler that kills during play must ignore a trap once the session is won; the
    // hero's own state is still PLAYING at this point.
    gm->gameState = LevelState(GS::WIN);
    hero->OnTriggerEnter2D(*trap.GetComponent<Collider2D>());
    EXPECT_EQ(hero->pState, PS::PLAYING);

    gm->gameState = LevelState(GS::PLAYING);
    hero->OnTriggerEnter2D(*arrow.GetComponent<Collider2D>());
    // An arrow is used up by its hit, so it is switched off as the hero dies.
    EXPECT_FALSE(arrow.activeSelf());
    EXPECT_EQ(hero->pState, PS::DIE);
    EXPECT_EQ(gm->gameState, GS::LOSE);
    EXPECT_TRUE(hero->skull->activeSelf());
    EXPECT_TRUE(hero->effectDie->activeSelf());
    EXPECT_EQ(hero->currentAnimation(), "die");
}

// Calls OnPlayerDie directly, so the guard is checked in the method and not just on the trigger
// path. pState is still PLAYING, which leaves the session's WIN as the thing that holds the death
// back.
TEST_F(HeroTest, OnPlayerDieAfterTheWinChangesNothing) {
    gm->gameState = LevelState(GS::WIN);
    hero->OnPlayerDie(true);
    EXPECT_EQ(hero->pState, PS::PLAYING);
    EXPECT_EQ(gm->gameState, GS::WIN);
    EXPECT_FALSE(hero->skull->activeSelf());
    EXPECT_NE(hero->currentAnimation(), "die");
}

TEST_F(HeroTest, ADeathWithoutEffectShowsNeitherSkullNorBurstAndTheHeroStaysDead) {
    hero->OnPlayerDie(false);
    EXPECT_FALSE(hero->skull->activeSelf());
    EXPECT_FALSE(hero->effectDie->activeSelf());
    // Three seconds give idle, blink or automatic start time to interfere; none may replace the
    // death pose.
    run(3.0);
    EXPECT_EQ(hero->pState, PS::DIE);
    EXPECT_EQ(hero->currentAnimation(), "die");
}

TEST_F(HeroTest, TheCollectWinPlaysTheOpenAnimationOnceThenWinsAndShowsTheWinPose) {
    hero->OnWin(true);
    const TrackEntry* open = hero->saPlayer->state().GetCurrent(0);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->animationName(), "open ( k kiem)");
    run(0.3);
    float played = open->trackTime();
    hero->OnWin(true);
    // The same entry could also be rewound in place, so both its identity and its track time are
    // compared.
    EXPECT_EQ(hero->saPlayer->state().GetCurrent(0), open);
    EXPECT_FLOAT_EQ(open->trackTime(), played) << "the second call does not restart it";
    // Now 1.1 s after the first OnWin, the win has been declared; the pose is checked only at 1.6
    // s, since it follows later.
    run(0.8);
    EXPECT_EQ(hero->pState, PS::WIN);
    EXPECT_EQ(gm->gameState, GS::WIN);
    run(0.5);
    EXPECT_EQ(hero->currentAnimation(), "win");
    // A hero that has won cannot die any more, even with the effect requested.
    hero->OnPlayerDie(true);
    EXPECT_EQ(hero->pState, PS::WIN);
}

// Two separate choices are checked: the sword selects the opening animation, while the quest type
// selects the closing one, here in place of "win".
TEST_F(HeroTest, AnArmedHeroOpensWithTheSwordAndARescueEndsKneeling) {
    level->questType = MapLevelManager::QUEST_TYPE::SAVE_HOSTAGE;
    hero->isTakeSword = true;
    hero->OnWin(true);
    EXPECT_EQ(hero->currentAnimation(), "open (kiem)");
    run(2.0);
    EXPECT_EQ(hero->currentAnimation(), "quy goi");
}

TEST_F(HeroTest, TheBlinkPlaysEveryTwoSecondsWhileIdleAndNeverDuringTheRun) {
    // Counts starts of the blink on track 1, which runs beside the body animation on track 0. A
    // start shows as a different entry or as a track time that went backwards, so a blink lasting
    // many frames counts once. Adding 0.5 rounds to whole frames: 4.1 s gives 246.
    auto countBlinks = [this](double seconds) {
        int blinks = 0;
        const TrackEntry* last = hero->saPlayer->state().GetCurrent(1);
        float lastTime = last ? last->trackTime() : 0.f;
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            engine->Frame();
            const TrackEntry* e = hero->saPlayer->state().GetCurrent(1);
            if (e && e->animationName() == "nhay mat" && (e != last || e->trackTime() < lastTime)) ++blinks;
            last = e;
            lastTime = e ? e->trackTime() : 0.f;
        }
        return blinks;
    };
    // With a blink every two seconds, 4.1 s has room for the ones near 2 s and 4 s but not for a
    // third.
    EXPECT_EQ(countBlinks(4.1), 2);
    release();
    run(0.4);
    ASSERT_EQ(hero->currentAnimation(), "run");
    EXPECT_EQ(countBlinks(4.1), 0);
}

TEST_F(HeroTest, TakingTheSwordArmsTheHeroAndStopsItUntilAMarkerSendsItOn) {
    GameObject& sword = copy("Sword", {0.9f, 2.3f});
    walkRight();
    release();
    run(1.5);
    EXPECT_TRUE(hero->isTakeSword);
    EXPECT_FALSE(sword.activeSelf());
    EXPECT_TRUE(hero->weapon->activeSelf());
    EXPECT_FALSE(hero->beginMove);
    EXPECT_EQ(hero->pState, PS::PLAYING);
    // Looks the blade up through the skeleton itself, so the check fails if the flag was set but
    // the skin was left unchanged.
    const Attachment* blade = hero->saPlayer->skeleton().GetAttachment(
        hero->saPlayer->skeleton().data().FindSlotIndex("weapon"), "weapon");
    EXPECT_NE(blade, nullptr) << "the sword skin shows the blade";
    // playerMove is still set and no key pin exists, so an unarmed hero would be walking after a
    // quarter second; standing for a full second shows that the sword holds it.
    run(1.0);
    EXPECT_FALSE(hero->beginMove) << "an armed hero does not start on its own";
}

// A sword held up by nothing kills what it falls into; a resting one only arms.
class SwordTest : public HeroTest {
protected:
    // Hostage and enemy stand-ins: their components on bodies of their own layers.
    template <class T> T& character(const char* name, Vec2 at, int layer) {
        // Kinematic bodies neither fall nor get pushed by the sword. Collider and body are added
        // before T, so the character component finds both when it starts.
        GameObject& o = box(name, at, {0.5f, 1.f}, layer);
        o.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
        return o.AddComponent<T>();
    }
};

TEST_F(SwordTest, AFallingSwordKillsTheHostageOnlyWhileTheHeroIsUnarmedAndAlwaysAnEnemy) {
    struct Case {
        bool hostage;
        bool armed;
        bool dies;
    };
    for (const Case& c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, true},
                          Case{false, true, true}}) {
        SCOPED_TRACE(std::string(c.hostage ? "hostage" : "enemy") + (c.armed ? ", armed hero" : ", unarmed hero"));
        TearDown();
        SetUp();
        hero->isTakeSword = c.armed;
        Vec2 at{3, 0.5f};
        // Exactly one of the two pointers is set, and the final check picks it by the same test.
        // At x = 3 the sword falls well away from the hero.
        HostageManager* hostage = c.hostage ? &character<HostageManager>("Hostage_Female", at, 19) : nullptr;
        EnemyBase* enemy = c.hostage ? nullptr : &character<EnemyBase>("Enemy", at, 18);
        copy("Sword", {3, 5});
        run(2.0);
        EXPECT_EQ(hostage ? hostage->dead() : enemy->dead(), c.dies);
    }
}

TEST_F(SwordTest, TheBlowLandsOnTheAttackEventAndASecondAttackStartsOver) {
    hero->isTakeSword = true;
    walkRight();
    auto& enemy = character<EnemyBase>("Enemy", {5, 0.5f}, 18);
    hero->OnAttackEnemy(&enemy);
    EXPECT_EQ(hero->pState, PS::ATTACK);
    EXPECT_FALSE(hero->beginMove);
    EXPECT_EQ(hero->currentAnimation(), "attack (kiem)");
    // At 0.3 s the attack event has not come yet, so starting the attack must not kill by itself.
    run(0.3);
    EXPECT_FALSE(enemy.dead()) << "the blow is not struck yet";
    const TrackEntry* first = hero->saPlayer->state().GetCurrent(0);
    // The time is copied out because the second attack may replace the entry. One frame after the
    // restart the track stands near 1/60 s, well below 0.3.
    float played = first->trackTime();
    hero->OnAttackEnemy(&enemy);
    run(1.0 / 60.0);
    EXPECT_LT(hero->saPlayer->state().GetCurrent(0)->trackTime(), played) << "the attack starts over";
    // About 0.52 s into the restarted attack the event has passed and the blow has landed.
    run(0.5);
    EXPECT_TRUE(enemy.dead());
    EXPECT_EQ(hero->pState, PS::PLAYING) << "a dying enemy frees the hero at once";
    run(3.0);
    EXPECT_EQ(hero->currentAnimation(), "idle");
}

TEST_F(SwordTest, ASwordRestingOnTheFloorKillsNothingItTouches) {
    // The sword gets a second to drop and settle before the enemy exists, so the enemy touches it
    // only at rest. The enemy spans x = 2.95 to 3.45, which includes the sword's x of 3.
    GameObject& sword = copy("Sword", {3, 2.6f});
    run(1.0);
    ASSERT_FALSE(sword.GetComponent<Sword>()->IsCanKilling()) << "it lies on the floor";
    auto& enemy = character<EnemyBase>("Enemy", {3.2f, 0.5f}, 18);
    run(0.5);
    EXPECT_FALSE(enemy.dead());
}

TEST_F(SwordTest, ASwordOnTheHeadKillsTheHero) {
    copy("Sword", {0, 5});
    run(2.0);
    EXPECT_EQ(hero->pState, PS::DIE);
    // A sword that kills the hero does not count as taken.
    EXPECT_FALSE(hero->isTakeSword);
}

}  // namespace
