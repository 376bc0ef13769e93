/*
 * Checks how enemies see, attack, shoot, die and count towards a quest by building a small level,
 * running the engine for a set time and reading the state that results. Targets, obstacles and
 * projectiles stand at chosen distances, so the enemy's own sight, movement and triggers do the
 * work, while some tests call OnDie_ or set a state by hand. Loops over case tables rebuild the
 * scene with TearDown and SetUp at the top of each pass, so references from one case are dead in
 * the next. The ranged tests use a second fixture that adds the arrow pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include "CharactersScene.h"
#include "characters/EnemyBase.h"
#include "characters/EnemyMelee.h"
#include "characters/HostageManager.h"
#include "play/ObjectPooler.h"
#include "play/ObjectPoolerManager.h"
#include "platform/CircleCollider2D.h"
#include "platform/SkeletonAnimation.h"

using namespace engine;
using GS = GameManager::GAMESTATE;
using PS = PlayerManager::P_STATE;
using ET = EnemyBase::ENEMY_TYPE;

namespace {

class Enemies : public charactertest::CharactersScene {
protected:
    // The tests compare this with exactly 0 to tell an enemy that stands from one that walks; a
    // negative value means it moves left.
    static float vx(const EnemyBase& e) { return e.rig->velocity().x; }
    // Looks the enemy up by address, so it tells this very instance from others of the same kind.
    bool inList(const EnemyBase& e) const {
        auto& l = map->lstAllEnemies;
        return std::find(l.begin(), l.end(), &e) != l.end();
    }
};

// What a melee enemy at x = 0 makes of what stands on its sides after a quarter second.
TEST_F(Enemies, SightSeesOnlyALivingHeroOrHostageWithNothingInBetween) {
    // The dead variants are placed exactly like the living ones and differ only in the state set
    // on them later.
    enum class Thing { Hero, DeadHero, Hostage, DeadHostage, OtherBody };
    struct Case {
        const char* name;
        Thing thing;
        float at;                     // where it stands
        std::optional<float> blocker;  // a pin or a wall in between, at this x
        const char* blockerTag;
        int blockerLayer;
        bool approaches;
        // An enemy that notices nothing keeps +1, its starting side. The unseen targets on the
        // right therefore also expect +1, which shows that it did not even turn.
        float facing;  // the skeleton's scale afterwards: +1 faces left
    };
    const Case cases[] = {
        {"hero on the left", Thing::Hero, -2.5f, std::nullopt, "", 0, true, 1.f},
        {"hero on the right", Thing::Hero, 2.5f, std::nullopt, "", 0, true, -1.f},
        {"hero behind a pin", Thing::Hero, -2.5f, -1.2f, "StickBarrie", 10, false, 1.f},
        {"hero behind a wall", Thing::Hero, 2.5f, 1.2f, "Untagged", 0, false, 1.f},
        {"dead hero", Thing::DeadHero, -2.5f, std::nullopt, "", 0, false, 1.f},
        {"hostage by name", Thing::Hostage, 2.5f, std::nullopt, "", 0, true, -1.f},
        {"dead hostage", Thing::DeadHostage, 2.5f, std::nullopt, "", 0, false, 1.f},
        {"an untagged body on the hero's layer", Thing::OtherBody, -2.5f, std::nullopt, "", 0, false, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already run SetUp once before the body; this pair replaces that engine
        // with a fresh one. The fixture's hero pointer is not cleared, so read it only after
        // makeHero in the same case.
        TearDown();
        SetUp();
        switch (c.thing) {
            case Thing::Hero:
            case Thing::DeadHero: makeHero(c.at); break;
            case Thing::Hostage:
            case Thing::DeadHostage: hostage(c.at); break;
            case Thing::OtherBody: box("Crate", {c.at, 0.5f}, {0.44f, 0.9f}, kHeroLayer); break;
        }
        // The box spans y from -0.1 to 1.1, so it reaches into the floor and leaves no gap to look
        // under.
        if (c.blocker) box("Blocker", {*c.blocker, 0.5f}, {0.24f, 1.2f}, c.blockerLayer, c.blockerTag);
        engine->Frame();
        // The state is changed before the enemy is created, so it can never have seen the target
        // alive.
        if (c.thing == Thing::DeadHero) hero->pState = PS::DIE;
        if (c.thing == Thing::DeadHostage)
            engine->Find("Hostage_Female")->GetComponent<HostageManager>()->_charStage = CharsBase::CHAR_STATE::DIE;
        EnemyBase& e = enemy("EnemyMelee", 0.f);
        run(0.25);
        // Compared as booleans, so one line covers both outcomes. The direction is checked apart:
        // with the target at -2.5 a leftward velocity is negative too, and the product comes out
        // positive.
        EXPECT_EQ(vx(e) != 0.f, c.approaches) << "velocity " << vx(e);
        if (c.approaches) {
            EXPECT_GT(vx(e) * c.at, 0.f) << "walks towards it";
        }
        EXPECT_EQ(e.facing(), c.facing);
        EXPECT_EQ(e.gameObject().localScale().x, c.facing) << "the object follows the skeleton's facing";
    }
}

// Hero and hostage stand equally far away, so distance cannot decide which one becomes the target.
TEST_F(Enemies, WhenBothSidesSeeATargetTheRightOneIsKept) {
    EnemyBase& e = enemy("EnemyMelee", 0.f);
    makeHero(-2.5f);
    HostageManager& h = hostage(2.5f);
    run(0.05);
    EXPECT_EQ(e.target.get(*engine), &h.gameObject());
    EXPECT_EQ(e.facing(), -1.f);
}

TEST_F(Enemies, PullingThePinShowsTheHeroInTheSameStep) {
    EnemyBase& e = enemy("EnemyMelee", 0.f);
    makeHero(-2.5f);
    GameObject& pin = box("Pin", {-1.2f, 0.5f}, {0.24f, 1.2f}, 10, "StickBarrie");
    run(0.25);
    ASSERT_EQ(vx(e), 0.f);
    pin.setActive(false);
    // A single frame, one physics step long, is all the enemy gets to notice that the pin is gone.
    engine->Frame(engine->time().fixedDeltaTime);
    EXPECT_LT(vx(e), 0.f);
}

TEST_F(Enemies, AnEnemyInTheAirNeitherSeesNorAttacks) {
    EnemyBase& e = enemy("EnemyMelee", 0.f, 3.f);
    // Without gravity the enemy hangs three units up for the whole run instead of landing and
    // starting to look around.
    e.rig->setGravityScale(0);
    makeHero(-0.5f);
    run(0.5);
    EXPECT_FALSE(e.hitDown);
    EXPECT_FALSE(e.hitPlayer);
    EXPECT_EQ(vx(e), 0.f);
    EXPECT_EQ(hero->pState, PS::PLAYING);
}

// The attack's event (0.35 s into "attack") lands the blow; only a melee enemy's kills.
TEST_F(Enemies, OnlyAMeleeEnemysAttackEventKillsAnUnarmedHero) {
    struct Case {
        const char* kind;
        bool kills;
    };
    for (const Case& c : {Case{"EnemyMelee", true}, Case{"EnemyMonster", false}}) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        EnemyBase& e = enemy(c.kind, 0.f);
        makeHero(-0.75f);
        // The stops lie on both sides of the event: 0.2 s is too early for a blow 0.35 s into the
        // attack, and the further 0.4 s brings the total to 0.6 s, well past it.
        run(0.2);
        ASSERT_TRUE(e.hitPlayer) << "the hero stands within reach";
        EXPECT_EQ(hero->pState, PS::PLAYING) << "not before the event";
        run(0.4);
        EXPECT_EQ(hero->pState == PS::DIE, c.kills);
        EXPECT_EQ(gm->gameState == GS::LOSE, c.kills);
        // The hero carries no sword here, so the fight must leave the enemy unharmed whichever
        // kind it is.
        EXPECT_FALSE(e.dead());
    }
}

TEST_F(Enemies, AnArmedHeroIsEngagedOnceAndTheEnemyDiesAfterAThirdOfASecond) {
    EnemyBase& e = enemy("EnemyMelee", 0.f);
    makeHero(-0.75f).isTakeSword = true;
    double engaged = runUntil([&] { return hero->pState == PS::ATTACK; }, 1.0);
    // runUntil gives -1 when time runs out, so this also stops the test if the hero never engages.
    ASSERT_GE(engaged, 0.0);
    EXPECT_EQ(hero->enBase.get(e.engine()), &e);
    EXPECT_EQ(e.saPlayer->state().GetCurrent(0)->animationName(), "attack");
    EXPECT_TRUE(e.saPlayer->state().GetCurrent(0)->loop);
    // Brackets the delay of a third of a second: still alive 0.2 s after the engagement, dead at
    // 0.35 s.
    run(0.2);
    EXPECT_FALSE(e.dead());
    EXPECT_EQ(hero->pState, PS::ATTACK) << "engaged once";
    run(0.15);
    EXPECT_TRUE(e.dead());
    EXPECT_EQ(hero->pState, PS::PLAYING) << "the enemy's death frees the hero at once";
    EXPECT_EQ(gm->enemyKill, 1);
    EXPECT_FALSE(inList(e));
}

TEST_F(Enemies, DeathIsOnceAndShowsTheSkullHidesBodyAndHead) {
    EnemyBase& e = enemy("EnemyMelee", 0.f);
    run(0.1);
    ASSERT_TRUE(inList(e));
    ASSERT_FALSE(e.skull->activeSelf());
    e.OnDie_();
    // The second call must change nothing; without a guard the kill would be counted twice and
    // could upset a kill quest.
    e.OnDie_();
    EXPECT_TRUE(e.dead());
    EXPECT_EQ(gm->enemyKill, 1);
    EXPECT_TRUE(e.skull->activeSelf());
    EXPECT_TRUE(e.pBlood->activeSelf());
    EXPECT_FALSE(e.body->activeSelf());
    EXPECT_FALSE(e.head->activeSelf());
    EXPECT_TRUE(e.rig->freezeRotation());
    EXPECT_EQ(e.saPlayer->state().GetCurrent(0)->animationName(), "die");
}

// Traps kill through the enemy's own trigger; a weight, a chest or a sword on its head does too.
TEST_F(Enemies, TrapsArrowsAndWeightsOnTheHeadKill) {
    struct Case {
        const char* tag;
        bool onHead;
        bool kills;
    };
    // The last two rows are the counterparts: a stone that only touches the body does not kill,
    // and neither does an untagged object on the head.
    const Case cases[] = {{"Trap_Lava", false, true},  {"Trap_Gas", false, true}, {"Trap_Other", false, true},
                          {"arrow", false, true},      {"Tag_Stone", true, true}, {"Chest", true, true},
                          {"Sword", true, true},       {"Tag_Stone", false, false}, {"Untagged", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.onHead ? " on the head" : " at the body"));
        TearDown();
        SetUp();
        EnemyBase& e = enemy("EnemyMelee", 0.f);
        run(0.1);
        // Both paths cover 0.9 units in the 0.3 s run at speed 3. From the side the thing travels
        // from -0.9 to the enemy's centre at 0; from above it starts 0.6 over the head and passes
        // through its height. The head is read after the first run, once the enemy has settled.
        Vec2 at = c.onHead ? e.head->position() + Vec2{0, 0.6f} : Vec2{-0.9f, 0.4f};
        GameObject& thing = engine->CreateObject(c.tag, &map->gameObject());
        thing.tag = c.tag;
        thing.setPosition(at);
        auto& rb = thing.AddComponent<Rigidbody2D>();
        // Gravity would bend the sideways path down to the floor and add speed to the falling one.
        rb.setGravityScale(0);
        thing.AddComponent<CircleCollider2D>().setRadius(0.1f);
        rb.setVelocity(c.onHead ? Vec2{0, -3} : Vec2{3, 0});
        run(0.3);
        EXPECT_EQ(e.dead(), c.kills);
        if (std::string(c.tag) == "arrow") {
            EXPECT_FALSE(thing.activeSelf()) << "the arrow is spent";
        }
    }
}

// The arrow takes the same path as the one that kills in the table above. Staying active is the
// proof that the corpse did not use it up.
TEST_F(Enemies, ArrowsPassThroughACorpse) {
    EnemyBase& e = enemy("EnemyMelee", 0.f);
    run(0.1);
    e.OnDie_();
    GameObject& arrow = engine->CreateObject("arrow", &map->gameObject());
    arrow.tag = "arrow";
    arrow.setPosition({-0.9f, 0.4f});
    auto& rb = arrow.AddComponent<Rigidbody2D>();
    rb.setGravityScale(0);
    arrow.AddComponent<CircleCollider2D>().setRadius(0.1f);
    rb.setVelocity({3, 0});
    run(0.3);
    EXPECT_TRUE(arrow.activeSelf());
}

class Arrows : public Enemies {
protected:
    ObjectPoolerManager* pools = nullptr;
    // Being virtual, this is also what the case loops call, so each case gets a new pool along
    // with its new engine.
    void SetUp() override {
        Enemies::SetUp();
        pools = &engine->CreateObject("ObjectPoolerManager").AddComponent<ObjectPoolerManager>();
    }
    // Gives the first active arrow of the pool, or null when none is in the air. Spent arrows are
    // switched off and so drop out by themselves.
    GameObject* flying() const {
        for (GameObject* a : pools->arrowPooler->PooledObjects)
            if (a->activeSelf()) return a;
        return nullptr;
    }
};

TEST_F(Arrows, ARangedEnemyShootsFromItsFrontAtFourUnitsASecond) {
    struct Case {
        const char* side;
        float heroAt;
        float vx;
    };
    for (const Case& c : {Case{"left", -3.f, -4.f}, Case{"right", 3.f, 4.f}}) {
        SCOPED_TRACE(c.side);
        TearDown();
        SetUp();
        EnemyBase& archer = enemy("EnemyRange", 0.f);
        makeHero(c.heroAt);
        double shot = runUntil([&] { return flying() != nullptr; }, 1.5);
        ASSERT_GE(shot, 0.4) << "the shot comes from the attack's event";
        GameObject& arrow = *flying();
        EXPECT_NEAR(arrow.GetComponent<Rigidbody2D>()->velocity().x, c.vx, 1e-4);
        // Arrow and archer share the convention that a scale of +1 faces left.
        EXPECT_EQ(arrow.localScale().x, archer.facing());
        // At 4 units a second an arrow covers about 0.067 in a sixtieth of a second, so the
        // tolerance of 0.1 allows for one frame of flight but not for two.
        EXPECT_NEAR(arrow.position().x, 0.62f * (c.vx > 0 ? 1.f : -1.f), 0.1f) << "in front of the archer";
        EXPECT_EQ(archer.rig->velocity().x, 0.f) << "an archer stays where it stands";
    }
}

TEST_F(Arrows, AnArrowKillsAnotherEnemyItEnters) {
    EnemyBase& archer = enemy("EnemyRange", 2.5f);
    EnemyBase& other = enemy("EnemyMelee", -2.5f);
    // Frozen in place, the target stays 2.5 units from the arrow, which needs 0.625 s at speed 4
    // and so arrives within the one second run.
    other.rig->setConstraints(RigidbodyConstraints2D::FreezeAll);
    GameObject& a = *pools->arrowPooler->GetPooledObject();
    a.setPosition({0.f, 0.4f});
    // A pooled arrow is handed out switched off, so whoever takes it places it first and then
    // activates it.
    a.setActive(true);
    a.GetComponent<Rigidbody2D>()->setVelocity({-4, 0});
    run(1.0);
    EXPECT_TRUE(other.dead());
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(archer.dead());
}

// An archer keeps shooting at a hero down its line of sight, an arrow per attack, and draws no more
// once the hero is gone from that line, dead, or the level is over. Its first arrow reaches a hero
// 4.5 units away after the second has left the bow and before a third is drawn; 5.5 units away, it
// arrives while the third is being drawn, and that draw is let down.
TEST_F(Arrows, ARangedEnemyShootsAgainWhileTheHeroStaysInSight) {
    enum class Then { Nothing, HeroLeaves, HeroDies, Won, Lost };
    struct Case {
        const char* name;
        float heroAt;
        Then afterFirstShot;
        // Counts the first shot too, so 1 means that nothing more was fired after the change.
        int shots;
        bool heroDead;
    };
    const Case cases[] = {
        {"the hero stays until an arrow kills it", -4.5f, Then::Nothing, 2, true},
        {"the hero falls while another arrow is drawn", -5.5f, Then::Nothing, 2, true},
        {"the hero leaves the line of sight", -4.5f, Then::HeroLeaves, 1, true},
        {"the hero dies of something else", -4.5f, Then::HeroDies, 1, true},
        {"the level is won", -4.5f, Then::Won, 1, false},
        {"the level is lost", -4.5f, Then::Lost, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        enginetest::TempDir traceDir;
        std::string tracePath = (traceDir.path / "trace.jsonl").string();
        // Shots are counted from the trace because pooled arrows are switched off and reused, so
        // the active ones do not tell how many were fired. It is opened before the archer exists,
        // and each case has its own file.
        ASSERT_TRUE(engine->trace().open(tracePath));
        EnemyBase& archer = enemy("EnemyRange", 0.f);
        makeHero(c.heroAt);
        ASSERT_GE(runUntil([&] { return flying() != nullptr; }, 1.5), 0.0) << "the first shot";
        // By now the first arrow has flown about 0.8 units, far short of the hero, so the change
        // below happens while it is still in the air.
        run(0.2);
        switch (c.afterFirstShot) {
            case Then::Nothing: break;
            // Still on the floor and in the arrow's path, only farther off. The arrow already
            // flying gets there in under two seconds, which is why this case ends with a dead hero
            // after one shot.
            case Then::HeroLeaves: hero->gameObject().setPosition({-7.5f, 0.5f}); break;
            case Then::HeroDies: hero->OnPlayerDie(true); break;
            case Then::Won: gm->gameState.set(GS::WIN); break;
            case Then::Lost: gm->gameState.set(GS::LOSE); break;
        }
        run(4.0);
        int shots = 0;
        std::ifstream in(tracePath);
        // Each line is a JSON object of its own. The engine still has the trace open, so the count
        // relies on the lines having reached the file by now.
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j["event"] == "enemy" && j["what"] == "shoot") ++shots;
        }
        EXPECT_EQ(shots, c.shots);
        EXPECT_EQ(hero->pState == PS::DIE, c.heroDead);
        EXPECT_FALSE(archer.dead());
    }
}

// Killing the last enemy of a kill quest wins at once; other quests, or enemies left, do not.
TEST_F(Enemies, TheKillQuestIsWonByTheLastDeath) {
    struct Case {
        const char* name;
        MapLevelManager::QUEST_TYPE quest;
        int enemies;
        int killed;
        bool won;
    };
    using Q = MapLevelManager::QUEST_TYPE;
    // The row without enemies shows that an empty list is no win in itself: it takes a death to
    // bring the win about.
    const Case cases[] = {
        {"the last of two", Q::KILL, 2, 2, true},
        {"one of two", Q::KILL, 2, 1, false},
        {"not a kill quest", Q::OPEN_CHEST, 1, 1, false},
        {"no enemies at all", Q::KILL, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        map->questType = c.quest;
        makeHero(-3.3f);
        std::vector<EnemyBase*> list;
        // Enemies stand at 1.0, 2.2 and so on, all to the right and well away from the hero, so
        // that no fight starts.
        for (int i = 0; i < c.enemies; ++i) list.push_back(&enemy("EnemyMonster", 1.f + 1.2f * i));
        run(0.1);
        EXPECT_EQ(map->lstAllEnemies.size(), static_cast<std::size_t>(c.enemies));
        // Needs killed to be no greater than enemies in every row, as it indexes the list
        // directly.
        for (int i = 0; i < c.killed; ++i) list[i]->OnDie_();
        run(0.1);
        EXPECT_EQ(gm->gameState == GS::WIN, c.won);
    }
}

TEST_F(Enemies, AKillAfterTheLevelIsLostWinsNothing) {
    map->questType = MapLevelManager::QUEST_TYPE::KILL;
    makeHero(-3.3f);
    EnemyBase& e = enemy("EnemyMonster", 1.f);
    run(0.1);
    hero->OnPlayerDie(true);
    // The enemy dies after the hero and with no frame in between. An enemy's death can put a
    // fighting hero back to PLAYING, which must not revive this one.
    e.OnDie_();
    EXPECT_EQ(gm->gameState, GS::LOSE);
    EXPECT_EQ(hero->pState, PS::DIE) << "a dead hero stays dead";
}

TEST_F(Enemies, TheLevelRootListsTheEnemiesItStartsWith) {
    GameObject& root = engine->CreateObject("Other level");
    // The enemy has to hang under the root before the manager is added, because the list is
    // checked right after AddComponent, without a frame having run.
    fromTemplate("EnemyMelee", {0, 0.01f}).setParent(&root);
    auto& other = root.AddComponent<MapLevelManager>();
    EXPECT_EQ(other.lstAllEnemies.size(), 1u);
    run(0.1);
    EXPECT_EQ(other.lstAllEnemies.size(), 1u) << "its first run does not add it twice";
}

TEST_F(Enemies, ReportListsEachEnemyByKind) {
    enemy("EnemyMelee", -1.f);
    // Dies before its first frame, and still has to be listed, as not alive.
    enemy("EnemyRange", 1.f).OnDie_();
    run(0.05);
    nlohmann::json r = EnemyBase::report(*engine);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0]["name"], "EnemyMelee");
    EXPECT_EQ(r[0]["enemyType"], "MELEE");
    EXPECT_EQ(r[0]["alive"], true);
    EXPECT_EQ(r[1]["enemyType"], "RANGE");
    EXPECT_EQ(r[1]["alive"], false);
    EXPECT_NEAR(r[1]["x"].get<float>(), 1.f, 0.01f);
}

}  // namespace
