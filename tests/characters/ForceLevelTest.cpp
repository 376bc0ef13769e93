/*
 * Tests the characters of the force-driven levels: the hero's choice of goal, his probe for walls,
 * the goblin's patrol, and what touching each kind of thing does. Most tests build a scene from
 * templates, run a few frames so that the objects start, then set fields and call FixedUpdate,
 * SeekTarget or OnContact directly, which isolates one decision from the physics. Delayed effects
 * are bracketed by runs that stop just before and just after they are due. The replay tests at the
 * end launch the whole game as a separate process and read the report it writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "../app/RunProcess.h"
#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "characters/ForceLayers.h"
#include "characters/Goblin.h"
#include "characters/Hero.h"
#include "characters/Princess.h"
#include "characters/Sword1.h"
#include "mechanics/Gems.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Prefab.h"
#include "platform/SettingsStore.h"
#include "session/GameManager.h"
#include "session/Level.h"
#include "play/Utils.h"

using namespace engine;
using GS = GameManager::GAMESTATE;

namespace {

// A force-driven level put together in code from the shipped templates, over a floor whose top is
// at y = -3, with a level controller in test mode.
class ForceScene : public ::testing::Test {
protected:
    // Declared before the engine, so the directory is created first and removed last.
    enginetest::TempDir dir;
    std::unique_ptr<Engine> engine;
    GameManager* gm = nullptr;

    void SetUp() override {
        engine = std::make_unique<Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        app::registerGame(*engine, nullptr);
        GameObject& holder = engine->CreateObject("GameManager");
        // The holder stays switched off until isTest is set, so the controller already has the
        // flag when it first becomes active.
        holder.setActive(false);
        gm = &holder.AddComponent<GameManager>();
        gm->isTest = true;
        holder.setActive(true);
        // Set after activation, so nothing the controller does on waking can overwrite it.
        gm->gameState = LevelState(GS::PLAYING);
        // Reaches from x = -4 to 4; anything placed or walking beyond that has no ground under it.
        block("Floor", "Ground", {0, -3.5}, {8, 1});
    }
    void TearDown() override {
        engine.reset();
    }

    GameObject& spawn(const std::string& templ, Vec2 at) {
        GameObject* o = enginetest::copyTemplate(*engine, templ, at);
        // A missing template gives a bare object of that name, without components, so a
        // GetComponent on the result finds nothing.
        return o ? *o : engine->CreateObject(templ);
    }
    // A fixed box of level geometry with a tag.
    GameObject& block(const std::string& name, const std::string& tag, Vec2 at, Vec2 size) {
        GameObject& o = engine->CreateObject(name);
        o.tag = tag;
        o.setPosition(at);
        o.AddComponent<BoxCollider2D>().setSize(size);
        return o;
    }
    // A plain object that only carries a tag, to touch a character with.
    GameObject& tagged(const std::string& tag, Vec2 at = {}) {
        // Has no collider, so physics reports no contact with it; the tests hand it to OnContact
        // themselves.
        GameObject& o = engine->CreateObject(tag);
        o.tag = tag;
        o.setPosition(at);
        return o;
    }
    void run(double seconds) { enginetest::runFor(*engine, seconds); }
    Hero& hero(Vec2 at = {-1.f, -2.4f}) { return *spawn("ForceHero", at).GetComponent<Hero>(); }
};

// ---- the hero's goal ----

struct GoalCase {
    const char* name;
    std::vector<const char*> present;  // templates in the level
    const char* goalTag;               // "" for none
};

// ForceScene already derives from Test, so the parameter comes in through the interface class
// instead of TestWithParam, which would bring in Test a second time.
class HeroGoal : public ForceScene, public ::testing::WithParamInterface<GoalCase> {};

TEST_P(HeroGoal, ChestOverCoinOverPrincess) {
    // The templates line up at 0.5, 1.5 and 2.5 in the order listed, all to the right of the hero.
    // With all three present the princess is nearest and the chest farthest, so a hero who simply
    // took the nearest goal would fail.
    float x = 0.5f;
    for (const char* t : GetParam().present) {
        spawn(t, {x, -2.4f});
        x += 1.f;
    }
    Hero& h = hero({-2.f, -2.4f});
    run(0.05);
    GameObject* goal = h._target.get(*engine);
    if (*GetParam().goalTag) {
        ASSERT_NE(goal, nullptr);
        EXPECT_EQ(goal->tag, GetParam().goalTag);
    } else {
        EXPECT_EQ(goal, nullptr);
    }
}

// The last argument turns each case's name into the test's suffix, so the names must be unique and
// fit for an identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroGoal,
    ::testing::Values(GoalCase{"All", {"ForcePrincess", "ForceCoin", "ForceChest"}, "Chest"},
                      GoalCase{"CoinAndPrincess", {"ForcePrincess", "ForceCoin"}, "Coin"},
                      GoalCase{"PrincessOnly", {"ForcePrincess"}, "Princess"},
                      GoalCase{"SwordIsNoGoal", {"ForceSword"}, ""}),
    [](const auto& i) { return std::string(i.param.name); });

// The other goals are still looked up: the win after a fight waits until every one of them is gone.
TEST_F(ForceScene, PresetGoalIsKeptAndTheOtherGoalsAreStillKnown) {
    GameObject& coin = spawn("ForceCoin", {1.f, -2.8f});
    spawn("ForceChest", {2.f, -2.7f});
    spawn("ForceSword", {0.f, -2.88f});
    GameObject& o = spawn("ForceHero", {-2.f, -2.4f});
    Hero& h = *o.GetComponent<Hero>();
    // Assigned before the hero's first frame. Left unset, the goal would become the chest, which
    // ranks above the coin.
    h._target = ObjectRef(&coin);
    run(0.05);
    EXPECT_EQ(h._target.get(*engine), &coin);
    EXPECT_TRUE(h._sword.isSet());
    EXPECT_TRUE(h._chest.isSet());
}

TEST_F(ForceScene, HeroSetsOffForALandedChestAfterTwoSeconds) {
    spawn("ForceChest", {2.f, -2.7f});
    Hero& h = hero({-1.f, -2.4f});
    // The two stops, at 1.9 s and 2.1 s, bracket the two second wait. Until then the hero stands
    // still even though his goal is known.
    run(1.9);
    EXPECT_FALSE(h.reachTarget);
    EXPECT_EQ(h.moveHorizontal, 0.f);
    run(0.2);
    EXPECT_TRUE(h.reachTarget);
    EXPECT_EQ(h.moveHorizontal, 1.f);
    run(0.5);
    EXPECT_EQ(h.state, Hero::PlayerState::Move);
    EXPECT_GT(h.gameObject().position().x, -1.f);
    EXPECT_EQ(h.gameObject().localScale().x, -1.f);  // facing right
}

TEST_F(ForceScene, HeroGoesForASwordOnItsHeightFirst) {
    // Chest and sword lie on opposite sides of the hero, so the sign of moveHorizontal alone tells
    // which one he is after.
    spawn("ForceChest", {2.f, -2.7f});
    spawn("ForceSword", {-2.5f, -2.88f});
    Hero& h = hero({-1.f, -2.4f});
    run(2.1);
    EXPECT_EQ(h.moveHorizontal, -1.f);  // the sword decides over the chest
    // Long enough to cover the 1.5 units to the sword and pick it up, which also removes it from
    // the scene.
    run(2.0);
    EXPECT_TRUE(h.hasWeapon);
    EXPECT_EQ(engine->FindWithTag("Sword"), nullptr);
}

// ---- the forward probe ----

struct BumpCase {
    const char* tag;
    bool reachTarget;
    float after;  // moveHorizontal after one step against it, from -1
};

class HeroBump : public ForceScene, public ::testing::WithParamInterface<BumpCase> {};

TEST_P(HeroBump, TurnsAtWallsOnceOnItsWay) {
    // Facing left, with the obstacle's face 0.35 ahead at probe height.
    block("Obstacle", GetParam().tag, {-1.35f - 0.2f, -1.5f}, {0.4f, 3.f});
    Hero& h = hero({-1.f, -2.4f});
    run(0.05);
    // Both fields are set after the start-up frames, so the hero's own logic cannot overwrite them
    // before the probe.
    h.reachTarget = GetParam().reachTarget;
    h.moveHorizontal = -1.f;
    // Called directly for exactly one probe. Over several steps the hero would turn and walk off,
    // and the result would no longer belong to this obstacle.
    h.FixedUpdate();
    EXPECT_EQ(h.moveHorizontal, GetParam().after);
}

// Walls, ground and pins turn him; a rock does not. The row with reachTarget false shows that
// before he sets off even a wall has no effect.
INSTANTIATE_TEST_SUITE_P(Cases, HeroBump,
                         ::testing::Values(BumpCase{"Wall", true, 1.f}, BumpCase{"Ground", true, 1.f},
                                           BumpCase{"Pin", true, 1.f}, BumpCase{"Wall", false, -1.f},
                                           BumpCase{"Rock", true, -1.f}),
                         [](const auto& i) {
                             // Wall appears twice, so the flag goes into the name to keep the two
                             // apart.
                             return std::string(i.param.tag) + (i.param.reachTarget ? "OnItsWay" : "BeforeAGoal");
                         });

TEST_F(ForceScene, BlockedWayKeepsTheHeroFromSettingOff) {
    spawn("ForceChest", {2.f, -2.7f});
    Hero& h = hero({-1.f, -2.4f});
    // Facing left at start: a wall half a unit ahead closes the way, whichever way the goal lies.
    block("Wall", "Wall", {-1.35f - 0.2f - 0.1f, -1.5f}, {0.4f, 3.f});
    // Just past the two seconds after which an unhindered hero sets off. The chest lies to the
    // right with nothing in the way, so the wall on the left alone must hold him back.
    run(2.1);
    EXPECT_FALSE(h.reachTarget);
    EXPECT_EQ(h.moveHorizontal, 0.f);
}

// ---- the goblin's check ----

struct ReversalCase {
    const char* name;
    float moveHorizontal;
    bool moved;
    float after;
};

// Covers the check that compares the goblin's x with the one stored in transformX at the previous
// check.
class GoblinReversal : public ForceScene, public ::testing::WithParamInterface<ReversalCase> {};

TEST_P(GoblinReversal, TurnsWhenItHasNotMovedSinceTheLastCheck) {
    Goblin& g = *spawn("ForceGoblin", {0.f, -2.5f}).GetComponent<Goblin>();
    run(0.05);
    g.moveHorizontal = GetParam().moveHorizontal;
    float x = g.gameObject().position().x;
    // Fakes the previous check: the same x means stuck, while 0.2 less means it has walked right
    // since.
    g.transformX = GetParam().moved ? x - 0.2f : x;
    g.SeekTarget();
    EXPECT_EQ(g.moveHorizontal, GetParam().after);
    // Each check stores the current x for the next one to compare with; otherwise a walking goblin
    // would be measured against an old position.
    EXPECT_EQ(g.transformX, x);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoblinReversal,
                         ::testing::Values(ReversalCase{"StuckGoingRight", 1.f, false, -1.f},
                                           ReversalCase{"StuckGoingLeft", -1.f, false, 1.f},
                                           ReversalCase{"Moving", 1.f, true, 1.f},
                                           ReversalCase{"Standing", 0.f, false, 0.f}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ForceScene, PatrollingGoblinTurnsBackFromAWall) {
    // The near face is at x = 1.5, one unit from where the goblin starts. Three seconds let it
    // walk there, turn and come back to the left of x = 1.
    block("Wall", "Wall", {1.7f, -2.f}, {0.4f, 2.f});
    Goblin& g = *spawn("ForceGoblin", {0.5f, -2.5f}).GetComponent<Goblin>();
    g.runWayPoint = true;
    g.moveHorizontal = 1.f;
    run(3.0);
    EXPECT_EQ(g.moveHorizontal, -1.f);
    EXPECT_LT(g.gameObject().position().x, 1.f);
}

TEST_F(ForceScene, GoblinWalksAtAHeroItSeesButNotThroughAWall) {
    Goblin& g = *spawn("ForceGoblin", {1.5f, -2.5f}).GetComponent<Goblin>();
    hero({-1.5f, -2.4f});
    // Its first sighting finds it where it stood at the start, which turns it round once.
    run(0.35);
    EXPECT_EQ(g.moveHorizontal, -1.f);

    block("Between", "Wall", {0.f, -2.f}, {0.4f, 2.f});
    // A goblin standing still is not turned by the check for being stuck, so any value other than
    // 0 after this call would have to come from seeing the hero through the wall.
    g.moveHorizontal = 0.f;
    g.SeekTarget();
    EXPECT_EQ(g.moveHorizontal, 0.f);
}

// ---- what touching things does ----

struct HeroContact {
    const char* tag;
    bool armed;
    bool winUnderWay;
    Hero::PlayerState state;  // right after the contact
    bool died;
    GS gameState;       // right after the contact
    // Losses take effect within the contact itself, while wins come after a delay, hence the two
    // columns.
    GS gameStateLater;  // 1.1 s later
};

class HeroContacts : public ForceScene, public ::testing::WithParamInterface<HeroContact> {};

TEST_P(HeroContacts, TagDecidesTheEffect) {
    const HeroContact& c = GetParam();
    Hero& h = hero();
    run(0.05);
    // Set once the hero has started, so that start-up cannot reset them.
    h.hasWeapon = c.armed;
    h._isWin = c.winUnderWay;
    GameObject* other = nullptr;
    // The goblin has to be the real template because the fight acts on its Goblin component; for
    // the other tags a bare object is enough.
    if (std::string(c.tag) == "Goblin") other = &spawn("ForceGoblin", {0.f, -2.5f});
    else other = &tagged(c.tag, {0.f, -2.4f});
    run(0.05);
    h.OnContact(*other);
    EXPECT_EQ(h.state, c.state);
    EXPECT_EQ(h.isDied, c.died);
    EXPECT_EQ(gm->gameState, c.gameState);
    run(1.1);
    EXPECT_EQ(gm->gameState, c.gameStateLater);
}

// An armed hero wins by killing the goblin here because no goal is left in the scene. In the row
// with a win under way the flag is set by hand, without a contact that would start the countdown,
// so gas is ignored and the level simply stays in play.
INSTANTIATE_TEST_SUITE_P(
    Table, HeroContacts,
    ::testing::Values(
        HeroContact{"Coin", false, false, Hero::PlayerState::Idle, false, GS::PLAYING, GS::WIN},
        HeroContact{"Chest", false, false, Hero::PlayerState::Idle, false, GS::PLAYING, GS::WIN},
        HeroContact{"Princess", false, false, Hero::PlayerState::Idle, false, GS::PLAYING, GS::WIN},
        HeroContact{"Goblin", false, false, Hero::PlayerState::Die, true, GS::LOSE, GS::LOSE},
        HeroContact{"Goblin", true, false, Hero::PlayerState::Attack, false, GS::PLAYING, GS::WIN},
        HeroContact{"Magma", false, false, Hero::PlayerState::Die, true, GS::LOSE, GS::LOSE},
        HeroContact{"Saw", false, false, Hero::PlayerState::Die, true, GS::LOSE, GS::LOSE},
        HeroContact{"ToxicCloud", false, false, Hero::PlayerState::Die, true, GS::LOSE, GS::LOSE},
        HeroContact{"ToxicCloud", false, true, Hero::PlayerState::Idle, false, GS::PLAYING, GS::PLAYING},
        HeroContact{"Wall", false, false, Hero::PlayerState::Idle, false, GS::PLAYING, GS::PLAYING}),
    [](const auto& i) {
        // Goblin and ToxicCloud each appear twice, so the flags become part of the name.
        return std::string(i.param.tag) + (i.param.armed ? "Armed" : "") + (i.param.winUnderWay ? "DuringWin" : "");
    });

TEST_F(ForceScene, SwordIsTakenAndGone) {
    Hero& h = hero();
    GameObject& sword = spawn("ForceSword", {1.f, -2.88f});
    run(0.05);
    h.moveHorizontal = 1.f;
    h.OnContact(sword);
    EXPECT_TRUE(h.hasWeapon);
    EXPECT_EQ(h.moveHorizontal, 0.f);
    // The removal is only pending here, so the reference can still be used; it must not be touched
    // after the next run.
    EXPECT_TRUE(engine->isDestroying(sword));
    run(0.05);
    EXPECT_EQ(h.state, Hero::PlayerState::Idle);
}

TEST_F(ForceScene, ArmedHeroKillsTheGoblinAndGoesOnWhileAGoalIsLeft) {
    // The chest is what keeps the fight from winning the level: the same fight with no goal left
    // ends in WIN.
    spawn("ForceChest", {2.5f, -2.7f});
    Hero& h = hero();
    Goblin& g = *spawn("ForceGoblin", {0.f, -2.5f}).GetComponent<Goblin>();
    run(0.05);
    h.hasWeapon = true;
    h.OnContact(g.gameObject());
    EXPECT_TRUE(g.isDied);
    EXPECT_EQ(g.state, Goblin::PlayerState::Die);
    EXPECT_EQ(h.gameObject().localScale().x, -1.f);  // turned to the goblin on its right
    // Past the end of the attack, so the hero is idle again. Together with the next 0.5 s this
    // makes 1.6 s, just beyond the time at which the goblin's body is removed, and g is dangling
    // from then on.
    run(1.1);
    EXPECT_EQ(h.state, Hero::PlayerState::Idle);
    EXPECT_EQ(gm->gameState, GS::PLAYING);
    run(0.5);
    EXPECT_EQ(engine->FindWithTag("Goblin"), nullptr);  // gone 1.5 s after dying
}

TEST_F(ForceScene, LavaSwitchesTheHeroOffTheLavaLayer) {
    Hero& h = hero();
    run(0.05);
    h.OnContact(tagged("Magma"));
    // The setting belongs to the pair of layers and not to the hero, so it outlives him. The level
    // root switches the collision back on when it starts, as a later test checks.
    EXPECT_TRUE(engine->physics().layerCollisionIgnored(ForceLayers::Hero, ForceLayers::Lava));
    ASSERT_NE(h.fireEffect, nullptr);
    EXPECT_TRUE(h.fireEffect->activeSelf());
}

TEST_F(ForceScene, NothingTouchesAnEndedLevel) {
    Hero& h = hero();
    run(0.05);
    // Replaces the whole state, which lets one test go from a lost level to a won one. A coin must
    // not start a win in the first, nor a saw kill in the second.
    gm->gameState = LevelState(GS::LOSE);
    h.OnContact(tagged("Coin"));
    EXPECT_FALSE(h._isWin);
    gm->gameState = LevelState(GS::WIN);
    h.OnContact(tagged("Saw"));
    EXPECT_FALSE(h.isDied);
}

TEST_F(ForceScene, LevelLostWhileAWinWaitsStaysLost) {
    Hero& h = hero();
    run(0.05);
    h.OnContact(tagged("Coin"));
    // Half a second falls inside the wait before the win. The last run then goes to 1.5 s, past
    // the moment the win was due, to show that it does not replace the loss.
    run(0.5);
    h.OnContact(tagged("Magma"));
    run(1.0);
    EXPECT_EQ(gm->gameState, GS::LOSE);
    EXPECT_EQ(h.state, Hero::PlayerState::Die);
}

struct GoblinContact {
    const char* name;
    const char* tag;
    float dy;  // the other object's height above the goblin
    bool died;
    Goblin::PlayerState state;
};

// Like the hero's table, but what matters here is also where the other object is, as a rock or
// weight kills only from above.
class GoblinContacts : public ForceScene, public ::testing::WithParamInterface<GoblinContact> {};

TEST_P(GoblinContacts, TagDecidesTheEffect) {
    const GoblinContact& c = GetParam();
    Goblin& g = *spawn("ForceGoblin", {0.f, -2.5f}).GetComponent<Goblin>();
    run(0.05);
    g.moveHorizontal = -1.f;
    // Placed at the goblin's own x, so only the height differs between the rows.
    g.OnContact(tagged(c.tag, {0.f, -2.5f + c.dy}));
    EXPECT_EQ(g.isDied, c.died);
    EXPECT_EQ(g.state, c.state);
}

// Being dead and being in the Die state are separate things: saw, rock and weight set isDied but
// leave the state at Idle, while lava and gas set both. Code that asks whether a goblin is dead
// has to look at isDied.
INSTANTIATE_TEST_SUITE_P(
    Table, GoblinContacts,
    ::testing::Values(GoblinContact{"Lava", "Magma", 0.f, true, Goblin::PlayerState::Die},
                      GoblinContact{"Saw", "Saw", 0.f, true, Goblin::PlayerState::Idle},
                      GoblinContact{"RockFromAbove", "Rock", 0.8f, true, Goblin::PlayerState::Idle},
                      GoblinContact{"WeightFromAbove", "Weight", 0.8f, true, Goblin::PlayerState::Idle},
                      GoblinContact{"RockBeside", "Rock", -0.1f, false, Goblin::PlayerState::Idle},
                      GoblinContact{"Gas", "ToxicCloud", 0.f, true, Goblin::PlayerState::Die}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ForceScene, GoblinTurnsAtAWayPoint) {
    Goblin& g = *spawn("ForceGoblin", {0.f, -2.5f}).GetComponent<Goblin>();
    run(0.05);
    g.moveHorizontal = -1.f;
    // Each contact flips the sign, so two way points in a row restore the original direction.
    g.OnContact(tagged("WayPoint"));
    EXPECT_EQ(g.moveHorizontal, 1.f);
    g.OnContact(tagged("WayPoint"));
    EXPECT_EQ(g.moveHorizontal, -1.f);
}

TEST_F(ForceScene, RockFallingOnAGoblinStopsItForGood) {
    Goblin& g = *spawn("ForceGoblin", {0.f, -2.5f}).GetComponent<Goblin>();
    // Here the contact comes from the physics: the rock drops from y = 0 onto the goblin about 2.5
    // units below.
    spawn("ForceRock", {0.f, 0.f});
    run(1.5);
    EXPECT_TRUE(g.isDied);
    EXPECT_NE(g.state, Goblin::PlayerState::Die);  // no death animation
    float x = g.gameObject().position().x;
    // Tries to set the dead goblin walking again; the following second shows that it stays where
    // it was killed.
    g.moveHorizontal = 1.f;
    run(1.0);
    EXPECT_NEAR(g.gameObject().position().x, x, 0.01f);
}

TEST_F(ForceScene, GoblinReachingThePrincessLosesTheLevel) {
    Princess& p = *spawn("ForcePrincess", {0.6f, -2.4f}).GetComponent<Princess>();
    Goblin& g = *spawn("ForceGoblin", {0.f, -2.5f}).GetComponent<Goblin>();
    run(0.05);
    g.OnContact(p.gameObject());
    EXPECT_EQ(g.state, Goblin::PlayerState::Attack);
    // Holds as soon as the contact is made, before the attack has run its course.
    EXPECT_TRUE(engine->physics().layerCollisionIgnored(ForceLayers::Hero, ForceLayers::Goblin));
    // The stops at 0.9 s and 1.1 s bracket the second between the attack and the loss, during
    // which the level still counts as in play. The goblin is back to Idle once it is over.
    run(0.9);
    EXPECT_EQ(gm->gameState, GS::PLAYING);
    run(0.2);
    EXPECT_EQ(gm->gameState, GS::LOSE);
    EXPECT_EQ(p.state, Princess::PlayerState::Die);
    EXPECT_EQ(g.state, Goblin::PlayerState::Idle);
}

struct PrincessContact {
    const char* name;
    const char* tag;
    float dy;
    Princess::PlayerState state;
    GS gameState;
};

class PrincessContacts : public ForceScene, public ::testing::WithParamInterface<PrincessContact> {};

TEST_P(PrincessContacts, TagDecidesTheEffect) {
    const PrincessContact& c = GetParam();
    Princess& p = *spawn("ForcePrincess", {0.f, -2.4f}).GetComponent<Princess>();
    run(0.05);
    // No frame runs after this call, so state and loss have to change inside the contact itself.
    p.OnContact(tagged(c.tag, {0.f, -2.4f + c.dy}));
    EXPECT_EQ(p.state, c.state);
    EXPECT_EQ(gm->gameState, c.gameState);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrincessContacts,
    ::testing::Values(PrincessContact{"Lava", "Magma", 0.f, Princess::PlayerState::Die, GS::LOSE},
                      PrincessContact{"WeightFromAbove", "Weight", 0.6f, Princess::PlayerState::Die, GS::LOSE},
                      PrincessContact{"SawJustAbove", "Saw", 0.4f, Princess::PlayerState::Idle, GS::PLAYING},
                      PrincessContact{"Hero", "Hero", 0.f, Princess::PlayerState::Win, GS::PLAYING}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(ForceScene, LavaBurnsTheLooseSwordAway) {
    GameObject& sword = spawn("ForceSword", {0.f, -2.88f});
    run(0.05);
    sword.GetComponent<Sword1>()->OnContact(tagged("Magma"));
    ASSERT_NE(sword.GetComponent<Sword1>()->_fire, nullptr);
    EXPECT_TRUE(sword.GetComponent<Sword1>()->_fire->activeSelf());
    // Brackets the two seconds of burning. The sword is looked up by tag from here on, because the
    // reference is no longer valid once the object is gone.
    run(1.9);
    EXPECT_NE(engine->FindWithTag("Sword"), nullptr);
    run(0.2);
    EXPECT_EQ(engine->FindWithTag("Sword"), nullptr);
}

// ---- the level root and the templates ----

TEST_F(ForceScene, LevelRootFindsTheHeroAndStartsWithTheLayersColliding) {
    engine->physics().IgnoreLayerCollision(ForceLayers::Hero, ForceLayers::Lava);  // left over from a lost level
    Hero& h = hero();
    Level& level = engine->CreateObject("Level 1").AddComponent<Level>();
    // The instance and the layer reset must be in place as soon as the component is added, while
    // the hero is found only once a frame has run. That is why isLoadedHero is checked on both
    // sides of the run.
    EXPECT_EQ(Level::_instance(), &level);
    EXPECT_FALSE(level.isLoadedHero);
    EXPECT_FALSE(engine->physics().layerCollisionIgnored(ForceLayers::Hero, ForceLayers::Lava));
    run(0.05);
    EXPECT_TRUE(level.isLoadedHero);
    EXPECT_EQ(level._hero, &h);
    EXPECT_FALSE(level.ended());
    // Only the controller's state is changed; the level root has to notice the end from that.
    gm->gameState = LevelState(GS::WIN);
    run(0.05);
    EXPECT_TRUE(level.ended());
}

class ForceTemplate : public ForceScene, public ::testing::WithParamInterface<const char*> {};

TEST_P(ForceTemplate, LoadsWhole) {
    auto prefab = Prefab::Load(*engine, GetParam());
    ASSERT_TRUE(prefab);
    // Collects what goes wrong while instantiating, so that a broken template reports all its
    // errors at once and not just the first.
    std::vector<PrefabError> errors;
    EXPECT_NE(Instantiate(*engine, *prefab, {}, &errors), nullptr);
    for (auto& e : errors) ADD_FAILURE() << e.describe();
    // A few frames make sure the new objects also get through their start-up.
    run(0.05);
}

// No name function is given, so GoogleTest numbers these cases in the order listed, starting with
// 0 for ForceHero.
INSTANTIATE_TEST_SUITE_P(All, ForceTemplate,
                         ::testing::Values("ForceHero", "ForceGoblin", "ForcePrincess", "ForceSword", "ForceCoin",
                                           "ForceChest", "ForceRock", "ForceWeight", "ForceMagma", "ForceToxicCloud",
                                           "ForceWayPoint", "ForceGround", "ForceBurn"));

// ---- the shipped levels, replayed through the game ----

struct Replay {
    int level;  // the stored highest level index: "levels/Level N" plays
    const char* script;
    const char* state;
    const char* hero = nullptr;  // the hero's state at the end; not asked when the princess was lost
};

// Needs no ForceScene, since the level runs in the game's own process.
class ForceReplay : public ::testing::TestWithParam<Replay> {};

TEST_P(ForceReplay, EndsWithTheEndPanel) {
    enginetest::TempDir dir;
    {
        // The block ends the seeding engine before the game opens the same data directory, and
        // Save writes the level index out for that other process to read.
        Engine seed(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        seed.settings().SetInt(Utils::Keys::realIndexLevelPlay, GetParam().level);
        seed.settings().Save();
    }
    std::string report = (dir.path / "report.json").string();
    // The paths are quoted with single quotes, so a directory with such a quote in its name would
    // break the command. The time limit keeps a replay that never ends from hanging the test.
    auto r = apptest::runGame("--headless --data-dir '" + dir.path.string() + "' --scene BonusLevel --script '" +
                              BRASQUEL_TEST_DIR "/characters/replays/" + GetParam().script +
                              "' --max-seconds 14 --report '" + report + "'");
    // Checked before the report is read: after a failed run there may be none, and the game's
    // output explains more than a parse error would.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto j = apptest::readJson(report);
    ASSERT_TRUE(j.is_object()) << r.output;
    EXPECT_EQ(j["level"]["root"], "Level " + std::to_string(GetParam().level));
    EXPECT_EQ(j["level"]["state"], GetParam().state);
    EXPECT_EQ(j["level"]["endPanel"], true);
    // A null pointer means the hero's state is left out of the check, as in the losing replays of
    // levels 5 and 6.
    if (GetParam().hero) {
        EXPECT_EQ(j["hero"]["state"], GetParam().hero);
    }
    EXPECT_EQ(j["level"]["caption"], "BONUS " + std::to_string(GetParam().level));
}

// Each level has one replay that wins and one that loses. The first number must match the level
// the script was made for, as it selects what the game loads.
INSTANTIATE_TEST_SUITE_P(Levels, ForceReplay,
                         ::testing::Values(Replay{1, "level1-win.json", "WIN", "Win"}, Replay{1, "level1-lose.json", "LOSE", "Die"},
                                           Replay{2, "level2-win.json", "WIN", "Win"}, Replay{2, "level2-lose.json", "LOSE", "Die"},
                                           Replay{3, "level3-win.json", "WIN", "Win"}, Replay{3, "level3-lose.json", "LOSE", "Die"},
                                           Replay{4, "level4-win.json", "WIN", "Win"}, Replay{4, "level4-lose.json", "LOSE", "Die"},
                                           Replay{5, "level5-win.json", "WIN", "Win"}, Replay{5, "level5-lose.json", "LOSE", nullptr},
                                           Replay{6, "level6-win.json", "WIN", "Win"}, Replay{6, "level6-lose.json", "LOSE", nullptr},
                                           Replay{7, "level7-win.json", "WIN", "Win"}, Replay{7, "level7-lose.json", "LOSE", "Die"},
                                           Replay{8, "level8-win.json", "WIN", "Win"}, Replay{8, "level8-lose.json", "LOSE", "Die"}),
                         [](const auto& i) {
                             // Test names may contain neither dots nor dashes, so
                             // "level1-win.json" is cut at the dot to "level1-win" and then
                             // becomes "level1win".
                             std::string s = i.param.script;
                             s = s.substr(0, s.find('.'));
                             s.erase(std::remove(s.begin(), s.end(), '-'), s.end());
                             return s;
                         });

}  // namespace
