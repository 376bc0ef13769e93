/*
 * Checks the hostage in small level scenes: whom she faces, whom the camera follows, how she is
 * rescued and what kills her. Her fate is tied to the session and the hero: a touch by the hero
 * wins the level, while her death loses it and kills the hero too. Tests let a short time pass
 * after building a scene, then force states or bring objects into contact, and read the result
 * after more frames. A level already won or lost blocks the opposite outcome.
 */
#include <gtest/gtest.h>

#include "CharactersScene.h"
#include "characters/EnemyBase.h"
#include "characters/HostageManager.h"
#include "platform/CircleCollider2D.h"
#include "platform/SkeletonAnimation.h"

using namespace engine;
using GS = GameManager::GAMESTATE;
using PS = PlayerManager::P_STATE;

namespace {

// The helpers place things relative to her current position, so she must exist first; contacts
// arrive only when the caller lets time run afterwards.
class Hostage : public charactertest::CharactersScene {
protected:
    // Reads the body animation on track 0. With nothing playing, the name comparison fails instead
    // of following a null entry.
    static std::string animation(const HostageManager& h) {
        const TrackEntry* e = h.saPlayer->state().GetCurrent(0);
        return e ? e->animationName() : "";
    }
    // Something with that name and tag flying into her from the left.
    GameObject& throwAt(const HostageManager& h, const std::string& name, const std::string& tag) {
        GameObject& o = engine->CreateObject(name, &map->gameObject());
        o.tag = tag;
        // It starts 0.8 to her left and flies at 3 units per second, so it reaches her centre
        // after about 0.27 s, within the 0.4 s the hazard test waits. Without gravity it keeps its
        // height.
        o.setPosition(h.gameObject().position() + Vec2{-0.8f, 0.5f});
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.setGravityScale(0);
        o.AddComponent<CircleCollider2D>().setRadius(0.1f);
        rb.setVelocity({3, 0});
        return o;
    }
    void touchWithHero(const HostageManager& h) { hero->gameObject().setPosition(h.gameObject().position() + Vec2{-0.3f, 0.5f}); }
};

TEST_F(Hostage, SheFacesTheHeroWhereverHeStands) {
    struct Case {
        float heroAt;
        float facing;  // +1 faces right
    };
    for (const Case& c : {Case{-2.f, -1.f}, Case{2.f, 1.f}}) {
        SCOPED_TRACE(c.heroAt);
        TearDown();
        SetUp();
        makeHero(c.heroAt);
        HostageManager& h = hostage(0.f);
        run(0.05);
        // She turns by flipping the skeleton: a hero at -2 gives -1, one at 2 gives +1.
        EXPECT_EQ(h.saPlayer->skeleton().scaleX, c.facing);
        EXPECT_EQ(map->trTarget, &h.gameObject());
        EXPECT_EQ(h.engine().resolve(gm->gTargetFollow), &hero->gameObject()) << "the camera keeps to the hero";
    }
}

TEST_F(Hostage, WithoutAHeroTheCameraFollowsHer) {
    HostageManager& h = hostage(0.f);
    run(0.05);
    // gTargetFollow is resolved through the engine, unlike trTarget, which is compared as a
    // pointer.
    EXPECT_EQ(h.engine().resolve(gm->gTargetFollow), &h.gameObject());
}

TEST_F(Hostage, TheHerosTouchWinsAtOnceAndPlaysTheRescue) {
    makeHero(-2.5f);
    HostageManager& h = hostage(2.f);
    run(0.1);
    touchWithHero(h);
    run(0.05);
    // Only 0.05 s have passed since the touch, so the win must come from her and not from the
    // hero's slower opening sequence.
    EXPECT_EQ(gm->gameState, GS::WIN) << "before the hero's own win delay";
    EXPECT_TRUE(h.win);
    EXPECT_FALSE(h.pheart->activeSelf());
    // The heart and the "rescue" animation come with a delay: absent at 0.05 s, present at 0.35 s.
    // By 1.35 s the looping "rescued" has taken over.
    run(0.3);
    EXPECT_TRUE(h.pheart->activeSelf());
    EXPECT_EQ(animation(h), "rescue");
    run(1.0);
    EXPECT_EQ(animation(h), "rescued");
    EXPECT_TRUE(h.saPlayer->state().GetCurrent(0)->loop);
    EXPECT_TRUE(h.dead() == false);
}

TEST_F(Hostage, TheHerosTouchAfterTheLevelIsLostChangesNothing) {
    makeHero(-2.5f);
    HostageManager& h = hostage(2.f);
    run(0.1);
    // The loss is set before the touch, so the contact happens in a level that is already decided.
    gm->gameState = LevelState(GS::LOSE);
    touchWithHero(h);
    run(0.5);
    EXPECT_EQ(gm->gameState, GS::LOSE);
    EXPECT_FALSE(h.win);
}

// Hazards kill her only while the hero is in play and the level is not won.
TEST_F(Hostage, HazardsKillHerWhileTheHeroIsInPlay) {
    struct Case {
        const char* name;
        const char* objectName;
        const char* tag;
        PS heroState;
        GS level;
        bool dies;
        bool spent;  // the object is deactivated
    };
    // The arrow rows separate tag from name: the tag "arrow" kills and uses the arrow up, the
    // exact name "arrow" kills but leaves it active, and "Arrow" without the tag does nothing.
    const Case cases[] = {
        {"lava", "Lava", "Trap_Lava", PS::PLAYING, GS::PLAYING, true, false},
        {"lava, hero running", "Lava", "Trap_Lava", PS::RUNNING, GS::PLAYING, true, false},
        {"gas", "Gas", "Trap_Gas", PS::PLAYING, GS::PLAYING, true, false},
        {"a trap", "Spikes", "Trap_Other", PS::PLAYING, GS::PLAYING, true, false},
        {"an arrow", "arrow", "arrow", PS::PLAYING, GS::PLAYING, true, true},
        {"an arrow tagged otherwise", "arrow", "Untagged", PS::PLAYING, GS::PLAYING, true, false},
        {"an arrow named otherwise", "Arrow", "Untagged", PS::PLAYING, GS::PLAYING, false, false},
        {"lava after the hero died", "Lava", "Trap_Lava", PS::DIE, GS::LOSE, false, false},
        {"lava after the win", "Lava", "Trap_Lava", PS::PLAYING, GS::WIN, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        makeHero(-3.f);
        HostageManager& h = hostage(1.f);
        run(0.1);
        // Forced after the first 0.1 s, so start-up work cannot overwrite either state before the
        // object arrives.
        hero->pState = c.heroState;
        gm->gameState = LevelState(c.level);
        GameObject& thing = throwAt(h, c.objectName, c.tag);
        run(0.4);
        EXPECT_EQ(h.dead(), c.dies);
        EXPECT_EQ(h.skull->activeSelf(), c.dies);
        EXPECT_EQ(h.bloodeffect->activeSelf(), c.dies);
        if (c.dies) {
            EXPECT_EQ(animation(h), "die");
            EXPECT_EQ(hero->pState, PS::DIE) << "the hero dies with her";
            EXPECT_EQ(gm->gameState, GS::LOSE);
        }
        EXPECT_EQ(thing.activeSelf(), !c.spent);
        EXPECT_EQ(h._charStage, CharsBase::CHAR_STATE::PLAYING) << "a hazard's death leaves her state";
    }
}

TEST_F(Hostage, OnDieLosesTheLevelUnlessItIsWon) {
    struct Case {
        const char* name;
        CharsBase::CHAR_TYPE type;
        GS level;
        bool dies;
    };
    using CT = CharsBase::CHAR_TYPE;
    // Her type is checked as well as the level: marked as ENEMY, she ignores the call even in
    // play.
    for (const Case& c : {Case{"in play", CT::HOSTAGE, GS::PLAYING, true}, Case{"after the win", CT::HOSTAGE, GS::WIN, false},
                          Case{"not a hostage", CT::ENEMY, GS::PLAYING, false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        makeHero(-3.f);
        HostageManager& h = hostage(1.f);
        run(0.1);
        h._charType = c.type;
        gm->gameState = LevelState(c.level);
        // Unlike a hazard's hit, this call does move _charStage to DIE, and the level and the hero
        // follow at once, with no frame in between.
        h.OnDie_(true);
        EXPECT_EQ(h._charStage == CharsBase::CHAR_STATE::DIE, c.dies);
        EXPECT_EQ(hero->pState == PS::DIE, c.dies);
        EXPECT_EQ(gm->gameState, c.dies ? GS::LOSE : c.level);
        if (c.dies) {
            EXPECT_EQ(animation(h), "die");
        }
    }
}

TEST_F(Hostage, AMeleeEnemyWalksUpAndKillsHer) {
    HostageManager& h = hostage(-1.5f);
    EnemyBase& e = *fromTemplate("EnemyMelee", {1.5f, 0.01f}).GetComponent<EnemyBase>();
    // runUntil gives the time taken, or a negative value if the five seconds run out, which the
    // next check turns into a failure.
    double t = runUntil([&] { return h._charStage == CharsBase::CHAR_STATE::DIE; }, 5.0);
    ASSERT_GE(t, 0.0);
    EXPECT_EQ(gm->gameState, GS::LOSE);
    // It started at 1.5 and she stands at -1.5, so a position left of 0 proves that it walked more
    // than half the way.
    EXPECT_LT(e.gameObject().position().x, 0.f) << "it walked up to her";
    run(0.5);
    EXPECT_EQ(e.rig->velocity().x, 0.f) << "and stopped to strike";
}

TEST_F(Hostage, ReportShowsAliveAndRescued) {
    // Without a hostage in the scene the report is null, not an object with false values.
    EXPECT_TRUE(HostageManager::report(*engine).is_null());
    HostageManager& h = hostage(0.f);
    run(0.05);
    EXPECT_EQ(HostageManager::report(*engine), (nlohmann::json{{"alive", true}, {"rescued", false}}));
    // The report follows her death without a frame in between; dead and not rescued are separate
    // facts, so both fields read false.
    h.PlayDie();
    EXPECT_EQ(HostageManager::report(*engine), (nlohmann::json{{"alive", false}, {"rescued", false}}));
}

}  // namespace
