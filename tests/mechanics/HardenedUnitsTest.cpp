#include <gtest/gtest.h>

#include <string>

#include "../characters/CharactersScene.h"
#include "LevelReplay.h"
#include "mechanics/Chest.h"
#include "mechanics/Gems.h"
#include "mechanics/LavaController.h"
#include "platform/Collider2D.h"

using namespace engine;
using GS = GameManager::GAMESTATE;
using PS = PlayerManager::P_STATE;

namespace {

// A lava unit of the shipped template, fluid or hardened, touching each piece that lava harms:
// once hardened it is a stone to them, through every collider it has.
class HardenedUnit : public charactertest::CharactersScene {};

TEST_F(HardenedUnit, HarmsNoGemChestEnemyOrHostageItTouches) {
    struct Case {
        const char* piece;
        bool losesTheLevel;  // when fluid lava touches it
    };
    for (bool hardened : {false, true})
        for (const Case& c : {Case{"gem", true}, Case{"chest", true}, Case{"enemy", false}, Case{"hostage", true}}) {
            SCOPED_TRACE(std::string(c.piece) + (hardened ? ", hardened lava" : ", fluid lava"));
            TearDown();
            SetUp();
            makeHero(-5.f);
            gm->totalGems = 1;  // the first gem lost loses
            std::string piece = c.piece;
            Gems* gem = piece == "gem" ? fromTemplate("GemUnit", {2.f, 0.2f}).GetComponent<Gems>() : nullptr;
            Chest* chest = piece == "chest" ? fromTemplate("Chest", {2.f, 0.25f}).GetComponent<Chest>() : nullptr;
            EnemyBase* foe = piece == "enemy" ? &enemy("EnemyMelee", 2.f) : nullptr;
            HostageManager* her = piece == "hostage" ? &hostage(2.f) : nullptr;
            auto& lava = *fromTemplate("LavaUnit", {2.f, 4.f}).GetComponent<LavaController>();
            engine->Frame();
            if (hardened) lava.ChangeStone();

            auto colliders = lava.gameObject().GetComponentsInChildren<Collider2D>();
            ASSERT_EQ(colliders.size(), 2u) << "the body and its touch collider";
            for (Collider2D* touch : colliders) {
                if (gem) gem->OnTriggerEnter2D(*touch);
                if (chest) chest->OnTriggerEnter2D(*touch);
                if (foe) foe->OnTriggerEnter2D(*touch);
                if (her) her->OnTriggerEnter2D(*touch);
            }
            bool harmed = (gem && !gem->gameObject().activeSelf()) || (chest && chest->destroyed()) ||
                          (foe && foe->dead()) || (her && hero->pState == PS::DIE);
            EXPECT_EQ(harmed, !hardened);
            EXPECT_EQ(gm->gameState == GS::LOSE, !hardened && c.losesTheLevel);
            EXPECT_EQ(gm->totalGems < 1, gem && !hardened) << "the allowance is only spent on fluid lava";
        }
}

// Small levels played by the game from a short script: water hardens the lava, the stone lands
// where the lava would have done harm or fills a pit, and the hero still wins.
struct StoneLevel {
    const char* name;
    const char* map;
    const char* script;
    bool allLavaHardens;  // the level only shows the fault when no lava stays fluid
};

class StoneLevels : public LevelReplay<StoneLevel> {};

TEST_P(StoneLevels, AreWonWithTheRewardStored) {
    const StoneLevel& c = GetParam();
    nlohmann::json report = playFixture(c.map, c.script, "--until END --max-seconds 25");
    ASSERT_TRUE(report.is_object());
    ASSERT_TRUE(report["level"].is_object()) << report.dump(2);
    const nlohmann::json& lava = report["units"]["lava"];
    ASSERT_TRUE(lava.is_object()) << report["units"].dump();
    if (c.allLavaHardens) {
        EXPECT_EQ(lava["hardened"], lava["count"]);
    } else {
        EXPECT_GT(lava["hardened"].get<int>(), 0);
    }
    EXPECT_EQ(report["level"]["outcome"], "WIN") << "after " << report["time"] << " s, hero " << report["hero"].dump();
    EXPECT_EQ(report["store"]["com.morvanegames.brasquel.coin"], 300) << report["store"].dump(2);
    EXPECT_EQ(traced("gem_lost"), 0);
    if (report["chest"].is_object()) {
        EXPECT_EQ(report["chest"]["destroyed"], false);
        EXPECT_EQ(report["chest"]["opened"], true);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, StoneLevels,
    ::testing::Values(
        // The hardened lava and water drop onto the chest; the hero then walks up and opens it.
        StoneLevel{"StoneOnTheChest", "stone_on_chest.tmj", "stone_resting.json", true},
        // The same stones drop onto the gems of a collect level; the hero then collects them.
        StoneLevel{"StoneOnTheGems", "stone_on_gems.tmj", "stone_resting.json", true},
        // Lava, then water fill a pit in the hero's way; it crosses the crust, lava still under it.
        StoneLevel{"CrustOverAPit", "stone_pit.tmj", "stone_pit.json", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
