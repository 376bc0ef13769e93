/*
 * Plays short scripted scenes on a headless engine and checks that the game state, the progress in
 * memory and the settings store agree on one outcome. SetUp builds the controller, the level and
 * the floor; a case's play step then adds characters and calls their handlers or the panels
 * directly. The shared test body lets the clock run on, compares the results and calls the case's
 * extra check last. The fixture's raw pointers belong to the engine and are good until TearDown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>

#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "characters/EnemyBase.h"
#include "characters/Goblin.h"
#include "characters/Hero.h"
#include "characters/HostageManager.h"
#include "characters/PlayerManager.h"
#include "characters/Princess.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/SkeletonAnimation.h"
#include "session/GameManager.h"
#include "session/Level.h"
#include "session/MapLevelManager.h"
#include "play/Utils.h"

using namespace engine;
using GS = GameManager::GAMESTATE;
using PS = PlayerManager::P_STATE;

namespace {

// A level in play on the shipped templates, on a fresh store: a session controller in test mode, a
// level root, a floor whose top is y = 0, and the force-driven kind's level root, which starts the
// end sequence when a force-driven character ends the level.
class LevelEnd : public ::testing::Test {
public:  // the cases below drive the scene from outside
    // Declared before the engine, so it is destroyed after it and the folder still exists while
    // the engine shuts down.
    enginetest::TempDir dir;
    std::unique_ptr<Engine> engine;
    GameManager* gm = nullptr;
    MapLevelManager* map = nullptr;

    // The controller is put in test mode and the level is complete before the first run. The
    // closing assertion is fatal, so no case is played on a scene that did not reach PLAYING.
    void SetUp() override {
        engine = std::make_unique<Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        app::registerGame(*engine, nullptr);
        gm = &engine->CreateObject("GameManager").AddComponent<GameManager>();
        gm->isTest = true;
        GameObject& level = engine->CreateObject("Level");
        map = &level.AddComponent<MapLevelManager>();
        level.AddComponent<Level>();
        // The centre is at -0.25 and the height is 0.5, so the top comes out at -0.25 + 0.25 = 0.
        // The width of 20 reaches from x = -10 to 10, beyond the spots the cases use.
        box("Floor", {0, -0.25f}, {20, 0.5f});
        run(0.05);
        ASSERT_EQ(gm->gameState, GS::PLAYING);
    }
    void TearDown() override {
        engine.reset();
    }

    GameObject& box(const std::string& name, Vec2 at, Vec2 size, int layer = 0, const std::string& tag = "Untagged") {
        GameObject& o = engine->CreateObject(name, &map->gameObject());
        o.setPosition(at);
        o.setLayer(layer);
        o.tag = tag;
        o.AddComponent<BoxCollider2D>().setSize(size);
        return o;
    }
    GameObject& spawn(const std::string& templ, Vec2 at) {
        GameObject* o = enginetest::copyTemplate(*engine, templ, at, &map->gameObject());
        EXPECT_NE(o, nullptr) << templ;
        return *o;
    }
    // The pin hero, with its skeleton, standing on the floor at x.
    PlayerManager& pinHero(float x) { return *spawn("PinHero", {x, 0.f}).GetComponent<PlayerManager>(); }
    HostageManager& hostage(float x) { return *spawn("Hostage", {x, 0.01f}).GetComponent<HostageManager>(); }
    // A bare object without a collider, outside the level root: the cases hand it to OnContact
    // themselves, so its tag is what counts.
    GameObject& tagged(const std::string& tag) {
        GameObject& o = engine->CreateObject(tag);
        o.tag = tag;
        return o;
    }
    void run(double seconds) { enginetest::runFor(*engine, seconds); }
};

struct Case {
    const char* name;
    std::function<void(LevelEnd&)> play;  // ends the level, perhaps more than once
    bool won;                             // the outcome that stands
    // Empty unless a case supplies one. The test body asks before calling, because calling an
    // empty std::function throws.
    std::function<void(LevelEnd&)> check = {};
};

// GoogleTest finds this by argument type and shows the name; without it a failing parameter would
// be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// However often and in whatever order the end is reported, the first WIN or LOSE stands and the
// level is advanced and paid, or a heart taken, exactly once.
class LevelEndReports : public LevelEnd, public ::testing::WithParamInterface<Case> {};

TEST_P(LevelEndReports, TheFirstEndStandsAndCountsOnce) {
    const Case& c = GetParam();
    c.play(*this);
    // Time for delayed steps and late blows to happen, so that a second count would show below.
    run(5.0);
    EXPECT_EQ(gm->gameState, c.won ? GS::WIN : GS::LOSE);
    auto& store = engine->settings();
    // Memory and store are both read, since either could be wrong alone: a win counted twice would
    // give 2 here, a loss counted twice 1 heart. The store's defaults equal the starting values,
    // so a key that was not written reads as unchanged.
    EXPECT_EQ(Utils::state().LEVEL_INDEX, c.won ? 1 : 0);
    EXPECT_EQ(store.GetInt(Utils::Keys::level, 0), c.won ? 1 : 0);
    EXPECT_EQ(Utils::state().currentHearts, c.won ? 3 : 2);
    EXPECT_EQ(store.GetInt(Utils::Keys::heart, 3), c.won ? 3 : 2);
    EXPECT_EQ(store.GetInt(Utils::Keys::coin, 0), c.won ? Utils::BASE_COIN : 0);
    if (c.check) c.check(*this);
}

const Case kCases[] = {
    {"TwoWinsInOneFrame", [](LevelEnd& t) { t.gm->ShowWinPanel(), t.gm->ShowWinPanel(); }, true},
    {"ALossAfterTheWinPanel",
     [](LevelEnd& t) {
         t.gm->ShowWinPanel();
         t.run(1.0);
         t.gm->ShowLosePanel();
     },
     true},
    {"ALossInTheHalfSecondAfterAWin",
     [](LevelEnd& t) {
         t.gm->ShowWinPanel();
         // Falls inside the half second the case is named for; the one-second wait in the case
         // above falls after it.
         t.run(0.1);
         t.gm->ShowLosePanel();
     },
     true},
    {"AWinAfterALoss",
     [](LevelEnd& t) {
         t.gm->ShowLosePanel();
         t.run(0.1);
         t.gm->ShowWinPanel();
     },
     false},
    {"TheHostageKilledDirectly",
     [](LevelEnd& t) {
         t.pinHero(-3.f);
         HostageManager& h = t.hostage(2.f);
         t.run(0.1);
         h.OnDie_(true);
     },
     false},
    {"TheHostageStruckByAMeleeEnemy",
     [](LevelEnd& t) {
         // Nothing is run here, so the blow has to land in the test body's five seconds. The enemy
         // at 0 has the hostage 0.75 away and the hero 4 away.
         t.pinHero(-4.f);
         t.spawn("EnemyMelee", {0.f, 0.01f});
         t.hostage(-0.75f);
     },
     false},
    {"TheHostageUnderAFallingSword",
     [](LevelEnd& t) {
         t.pinHero(-4.f);
         t.hostage(2.f);
         t.run(0.1);
         t.spawn("Sword", {2.f, 3.f});
     },
     false},
    {"TheHeroDiesWhileFighting",
     [](LevelEnd& t) {
         PlayerManager& hero = t.pinHero(-3.f);
         t.run(0.1);
         // No enemy is passed: the call is there to start the attack and its wait. The first death
         // comes 0.5 s into it, and the second must not take another heart.
         hero.OnAttackEnemy(nullptr);
         t.run(0.5);
         hero.OnPlayerDie(true);
         t.run(3.0);  // past the wait after the attack
         hero.OnPlayerDie(true);
     },
     false,
     [](LevelEnd&) { EXPECT_EQ(PlayerManager::Instance()->pState, PS::DIE) << "not revived"; }},
    {"TheHeroWinsWhileFighting",
     [](LevelEnd& t) {
         PlayerManager& hero = t.pinHero(-3.f);
         t.run(0.1);
         hero.OnAttackEnemy(nullptr);
         t.run(0.5);
         // ShowWinPanel is not called in this case, so the advance and the coins checked
         // afterwards must follow from this line and OnWin.
         t.gm->gameState.set(GS::WIN);
         hero.OnWin(true);
     },
     true,
     [](LevelEnd&) {
         PlayerManager& hero = *PlayerManager::Instance();
         EXPECT_EQ(hero.pState, PS::WIN) << "the win pose stays";
         // The wait after the attack has run out by now and must not have put the idle animation
         // back on track 0.
         EXPECT_NE(hero.saPlayer->state().GetCurrent(0)->animationName(), hero.str_idle);
     }},
    {"AMeleeBlowAfterTheWin",
     [](LevelEnd& t) {
         PlayerManager& hero = t.pinHero(-0.75f);
         EnemyBase& enemy = *t.spawn("EnemyMelee", {0.f, 0.01f}).GetComponent<EnemyBase>();
         t.run(0.2);
         ASSERT_TRUE(enemy.hitPlayer) << "the hero stands within reach";
         t.gm->ShowWinPanel();
         // The hero is still in play right after the win, so the enemy's blow can yet fall in the
         // seconds that follow.
         EXPECT_EQ(hero.pState, PS::PLAYING);
     },
     true},
    {"AGoblinReachesThePrincessAfterTheWin",
     [](LevelEnd& t) {
         Goblin& goblin = *t.spawn("ForceGoblin", {0.f, 0.5f}).GetComponent<Goblin>();
         GameObject& princess = t.spawn("ForcePrincess", {1.f, 0.5f});
         t.run(0.05);
         goblin.OnContact(princess);
         t.run(0.5);
         t.gm->ShowWinPanel();
     },
     true,
     [](LevelEnd& t) {
         Princess* her = t.engine->FindWithTag("Princess")->GetComponentInParent<Princess>();
         EXPECT_NE(her->state, Princess::PlayerState::Die);
     }},
    {"ACrushedGoblinTouchesThePrincessThenTheLevelIsWon",
     [](LevelEnd& t) {
         Goblin& goblin = *t.spawn("ForceGoblin", {0.f, 0.5f}).GetComponent<Goblin>();
         GameObject& princess = t.spawn("ForcePrincess", {1.f, 0.5f});
         t.run(0.05);
         GameObject& rock = t.tagged("Rock");
         rock.setPosition({0.f, 2.f});
         // The order matters: the goblin has to be crushed before it meets the princess. The two
         // seconds that follow give a loss from that second contact time to appear.
         goblin.OnContact(rock);
         goblin.OnContact(princess);
         t.run(2.0);
         EXPECT_EQ(t.gm->gameState, GS::PLAYING) << "a crushed goblin loses nothing";
         t.gm->ShowWinPanel();
     },
     true},
    {"ASawnGoblinTouchesAnUnarmedHeroThenTheLevelIsWon",
     [](LevelEnd& t) {
         Goblin& goblin = *t.spawn("ForceGoblin", {0.f, 0.5f}).GetComponent<Goblin>();
         Hero& hero = *t.spawn("ForceHero", {-1.f, 0.6f}).GetComponent<Hero>();
         t.run(0.05);
         goblin.OnContact(t.tagged("Saw"));
         hero.OnContact(goblin.gameObject());
         t.run(1.0);
         EXPECT_FALSE(hero.isDied);
         EXPECT_EQ(t.gm->gameState, GS::PLAYING) << "a sawn goblin loses nothing";
         t.gm->ShowWinPanel();
     },
     true},
    {"APresetTargetAndTheFirstOfTwoGoblinsKilled",
     [](LevelEnd& t) {
         GameObject& coin = t.spawn("ForceCoin", {3.f, 0.2f});
         Goblin& first = *t.spawn("ForceGoblin", {0.f, 0.5f}).GetComponent<Goblin>();
         t.spawn("ForceGoblin", {-3.f, 0.5f});
         GameObject& heroObject = t.spawn("ForceHero", {-1.f, 0.6f});
         Hero& hero = *heroObject.GetComponent<Hero>();
         // Set before the first run, so the hero starts with its target already chosen.
         hero._target = ObjectRef(&coin);
         t.run(0.05);
         hero.hasWeapon = true;
         hero.OnContact(first.gameObject());
         t.run(2.0);
         EXPECT_EQ(t.gm->gameState, GS::PLAYING) << "the coin is still there";
         t.gm->ShowLosePanel();
     },
     false},
};

// The case names become test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Paths, LevelEndReports, ::testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
