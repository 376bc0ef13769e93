/*
 * Drives the store of accessories, achievements, castle flags and coins from a first start,
 * through changes, to a restart. The DataStore tests call start() and then work on the
 * DataController instance, while coins, level and the current sword sit in the shared Utils and
 * DataParam state. A second start() on the same folder plays the restart, so what has to survive
 * must be saved before it. The DataStoreJson tests need no engine: they hand text straight to the
 * read and write functions and check what changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "MetaScene.h"
#include "meta/DataController.h"
#include "meta/DataParam.h"
#include "meta/DataStoreJson.h"
#include "platform/SettingsStore.h"
#include "play/Utils.h"

namespace {

using metatest::MetaScene;
using Kind = HeroData::TypeAccessory;

class DataStore : public MetaScene {
protected:
    // Looks the instance up at each call, so a test that starts twice asks again after the second
    // start instead of keeping its first reference.
    DataController& data() {
        EXPECT_NE(DataController::Instance(), nullptr);
        return *DataController::Instance();
    }
};

TEST_F(DataStore, AFirstStartOwnsTheFirstOfEachKindAndShowsOnlyWhatCanBeBought) {
    start();
    auto& d = data();
    for (Kind kind : {Kind::HEAD, Kind::BODY, Kind::SWORD, Kind::TEXTURE}) {
        auto& list = d.saveAcc(kind);
        auto& table = d.heroData.accessories(kind);
        // The saved list runs parallel to the table: the loop below uses one index for both, so a
        // difference in length has to end the test here.
        ASSERT_EQ(list.size(), table.size());
        ASSERT_FALSE(list.empty());
        EXPECT_TRUE(list[0].unlock && list[0].visible);
        for (std::size_t i = 1; i < list.size(); ++i) {
            using U = HeroData::TypeUnlock;
            SCOPED_TRACE(table[i].name);
            if (table[i].typeUnlock == U::COIN) {
                EXPECT_TRUE(list[i].visible && !list[i].unlock);
            }
            // Daily reward pieces stay hidden as well as locked, unlike coin pieces, which show
            // while still locked.
            if (table[i].typeUnlock == U::DAILYREWARD) {
                EXPECT_FALSE(list[i].visible || list[i].unlock);
            }
            // Holds in both directions: a piece of any other unlock type, coins included, must not
            // be marked special.
            EXPECT_EQ(list[i].special, table[i].typeUnlock == U::DAILYREWARD || table[i].typeUnlock == U::SPECIAL);
        }
        EXPECT_EQ(d.getSelectedIndexAcc(kind), 0);
        EXPECT_EQ(d.getSelectedAcc(kind), table[0].name);
    }
    // The two outfits owned from the start.
    EXPECT_TRUE(d.saveAccBodys[9].unlock && d.saveAccSwords[14].unlock && d.saveAccSkins[13].unlock);
    EXPECT_TRUE(d.saveAccHeads[11].unlock && d.saveAccBodys[10].unlock && d.saveAccSwords[15].unlock &&
                d.saveAccSkins[14].unlock);
    EXPECT_EQ(d.saveDataAchievement.size(), d.dataAchievement.infos.size());
    EXPECT_EQ(d.saveCastle.size(), 27u);
    EXPECT_EQ(d.dataWorlds.infos.size(), 4u);
    EXPECT_EQ(DataParam::state().firsttime, 0);
    // No achievement has reached its tier yet, so no reward waits to be claimed.
    EXPECT_FALSE(d.CheckWarningAchievement());
}

TEST_F(DataStore, TheDailyOutfitBecomesOwnedAndVisible) {
    start();
    auto& d = data();
    EXPECT_FALSE(d.isUnlockedDailyReward(1));
    d.setUnlockedDailyReward(1);
    EXPECT_TRUE(d.isUnlockedDailyReward(1));
    EXPECT_FALSE(d.isUnlockedDailyReward(2));
    // Outfit 1 is made of body 7, sword 12 and skin 11; each piece must turn both owned and
    // visible, since daily pieces start hidden.
    EXPECT_TRUE(d.saveAccBodys[7].unlock && d.saveAccBodys[7].visible);
    EXPECT_TRUE(d.saveAccSwords[12].unlock && d.saveAccSwords[12].visible);
    EXPECT_TRUE(d.saveAccSkins[11].unlock && d.saveAccSkins[11].visible);
    d.setUnlockedDailyReward(5);  // only rebuilds the lists
    // A rebuild that appended to the old entries instead of replacing them would leave this list
    // longer than the table.
    EXPECT_EQ(d.savehero.size(), d.heroData.infos.size());
}

// Everything the store keeps comes back after a restart on the same data folder.
TEST_F(DataStore, SavedKeysAndListsComeBackAfterARestart) {
    start();
    auto& d = data();
    d.setUnlockedDailyReward(2);  // rebuilds the lists from the table: before the choices below
    d.selectSwordAcc(3);
    d.selectTemporalHeadAcc(2);
    d.DoAchievment(4, 7);
    d.DoAchievment(0, 5);  // the first tier asks for 5
    d.saveCastle[4].unlock = true;
    DataParam::state().currentLevelCastle = 5;
    DataParam::state().firsttime = 1;
    DataParam::state().currentHero = 2;
    // The coins belong to the Utils state and are written by their own call, next to the
    // controller's SaveData.
    Utils::state().currentCoin = 750;
    Utils::SaveCoin();
    d.SaveData();
    auto stored = persisted();
    // at() throws on a missing key and std::get on another type, so these lines check that each
    // key exists and how it is stored, besides its value.
    EXPECT_EQ(std::get<int>(stored.at("totalcoin")), 750);
    EXPECT_EQ(std::get<int>(stored.at("currentSword")), 3);
    EXPECT_EQ(std::get<int>(stored.at("firsttime")), 1);
    EXPECT_EQ(std::get<int>(stored.at("currentlevelcastle")), 5);
    EXPECT_EQ(std::get<int>(stored.at("currenthero")), 2);
    // The 51 characters cover the first record and the opening of the second. Reaching 5 of 5 sets
    // pass but leaves currentLevel at 0: the tier does not advance by itself.
    EXPECT_EQ(std::get<std::string>(stored.at("saveachievement")).substr(0, 51),
              "[{\"currentLevel\":0,\"currentNumber\":5,\"pass\":true},{");

    start();
    auto& again = data();
    EXPECT_EQ(DataParam::state().currentSword, 3);
    EXPECT_EQ(DataParam::state().firsttime, 1);
    EXPECT_EQ(DataParam::state().currentLevelCastle, 5);
    EXPECT_EQ(DataParam::state().currentHero, 2);
    EXPECT_EQ(again.getSelectedIndexSwordAcc(), 3);
    EXPECT_TRUE(again.saveAccSwords[3].unlock);
    EXPECT_EQ(again.getSelectedIndexHeadAcc(), 0) << "a trial in the dressing room is not kept";
    EXPECT_TRUE(again.isUnlockedDailyReward(2));
    EXPECT_TRUE(again.saveAccSkins[12].visible);
    // The fields are level, number, pass: 7 steps were counted for achievement 4 without
    // completing its first tier.
    EXPECT_EQ(again.saveDataAchievement[4], (SaveDataAchievement{0, 7, false}));
    EXPECT_EQ(again.saveDataAchievement[0], (SaveDataAchievement{0, 5, true}));
    EXPECT_TRUE(again.CheckWarningAchievement());
    EXPECT_TRUE(again.saveCastle[4].unlock);
    // The neighbour stays locked, so the flag came back at its own index.
    EXPECT_FALSE(again.saveCastle[3].unlock);
    EXPECT_EQ(Utils::state().currentCoin, 750);
}

TEST_F(DataStore, AchievementsWaitForTheirClaimAndPlayTheLastTierAgain) {
    start();
    auto& d = data();
    // Progress adds up over calls: 2 + 1 = 3 meets the first tier and sets pass.
    d.DoAchievment(1, 2);
    d.DoAchievment(1, 1);  // the first tier asks for 3
    EXPECT_TRUE(d.saveDataAchievement[1].pass);
    d.DoAchievment(1, 4);
    EXPECT_EQ(d.saveDataAchievement[1].currentNumber, 3) << "no progress is counted while a reward waits";
    d.saveDataAchievement[2] = {99, 0, false};  // past the last tier: the last one counts
    d.DoAchievment(2, 49);
    // The stored level 99 is held to the last tier, index 3. Its goal is 50: 49 steps do not pass,
    // one more does.
    EXPECT_EQ(d.currentLevel, 3);
    EXPECT_FALSE(d.saveDataAchievement[2].pass);
    d.DoAchievment(2, 1);
    EXPECT_TRUE(d.saveDataAchievement[2].pass);
    d.DoAchievment(17, 1);  // no such achievement
    d.DoAchievment(-1, 1);
}

// Whatever the stored achievements hold, the store starts: a value it cannot read gives the
// defaults with one error line, and the coins and the level of the progress store stay.
TEST_F(DataStore, UnreadableAchievementsStartFromZeroAndKeepTheRestOfTheProgress) {
    // A null record and missing fields are still readable: the second record becomes the default,
    // the third keeps its number 2 with level 0 and pass false.
    const std::string good = "[{\"currentLevel\":1,\"currentNumber\":12,\"pass\":false},null,{\"currentNumber\":2}]";
    struct Case {
        std::string stored;
        bool readable;
    } cases[] = {
        {good, true},
        {good.substr(0, 30), false},  // cut off by a kill mid-write
        {"garbage", false},
        {"{\"currentLevel\":1}", false},
        {"[1,2,3]", false},
        {"[{\"currentLevel\":\"one\"}]", false},
        {"[{\"currentLevel\":99999999999}]", false},
        {"[" + std::string(2000, '[') , false},
        {"[{},{},{},{},{},{},{},{\"currentNumber\":3}]", true},  // longer than the table: the rest is ignored
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 60));
        // The first pass has no engine yet. Later passes detach Utils before the engine it was
        // attached to goes away, and empty the folder after that, so nothing of the previous case
        // remains.
        if (engine) Utils::Detach();
        engine.reset();
        std::filesystem::remove_all(dir.path);
        std::filesystem::create_directories(dir.path);
        // The capture has to be open before start(), which reads the stored text and reports the
        // error. It is closed again in every pass, because gtest allows one stderr capture at a
        // time.
        testing::internal::CaptureStderr();
        start("en", [&](engine::SettingsStore& s) {
            s.SetString(DataParam::SAVEACHIEVEMENT, c.stored);
            s.SetInt(Utils::Keys::coin, 4200);
            s.SetInt(Utils::Keys::level, 7);
        });
        std::string err = testing::internal::GetCapturedStderr();
        auto& d = data();
        ASSERT_EQ(d.saveDataAchievement.size(), d.dataAchievement.infos.size());
        // Counts how often the key's name appears, so the error must name the key exactly once.
        std::size_t lines = 0;
        for (std::size_t at = err.find("saveachievement"); at != std::string::npos; at = err.find("saveachievement", at + 1))
            ++lines;
        EXPECT_EQ(lines, c.readable ? 0u : 1u) << err;
        if (c.stored == good) {
            EXPECT_EQ(d.saveDataAchievement[0], (SaveDataAchievement{1, 12, false}));
            EXPECT_EQ(d.saveDataAchievement[1], SaveDataAchievement{});
            EXPECT_EQ(d.saveDataAchievement[2], (SaveDataAchievement{0, 2, false}));
        } else {
            // This also covers the readable list of eight records: its 3 stands in the eighth,
            // past the end of the table, so the records that count are all defaults.
            for (auto& r : d.saveDataAchievement) EXPECT_EQ(r, SaveDataAchievement{});
        }
        EXPECT_EQ(Utils::state().currentCoin, 4200);
        EXPECT_EQ(Utils::state().LEVEL_INDEX, 7);
    }
}

TEST(DataStoreJson, AchievementsRoundTripInTheirStoredForm) {
    std::vector<SaveDataAchievement> records{{1, 12, false}, {0, 3, true}};
    std::string text = datastore::writeAchievements(records);
    EXPECT_EQ(text, "[{\"currentLevel\":1,\"currentNumber\":12,\"pass\":false},{\"currentLevel\":0,\"currentNumber\":3,\"pass\":true}]");
    // The second argument supplies the starting records, two here to match the two in the text.
    EXPECT_EQ(datastore::readAchievements(text, std::vector<SaveDataAchievement>(2)), records);
}

TEST(DataStoreJson, BrokenAccessoryAndCastleListsChangeNothing) {
    HeroData table;
    table.HeadAccessories = {{}, {}};
    std::vector<SaveHero> heroes(1);
    for (const char* text : {"", "{", "[]", "{\"Head\":[[true]]}", "{\"Head\":[[true,1]]}", "{\"Hero\":[1]}", "{\"Head\":5}"}) {
        // In the text with true and 1 the first flag is valid, yet the entry stays locked: a bad
        // pair is not applied by halves.
        EXPECT_FALSE(datastore::readHeroFlags(text, table, heroes)) << text;
        EXPECT_FALSE(table.HeadAccessories[0].isUnlock || table.HeadAccessories[1].isSelected) << text;
    }
    // Three pairs for two heads: the surplus pair is ignored and does not make the text invalid.
    EXPECT_TRUE(datastore::readHeroFlags("{\"Head\":[[false,false],[true,true],[true,true]]}", table, heroes));
    EXPECT_TRUE(table.HeadAccessories[1].isUnlock && table.HeadAccessories[1].isSelected);
    std::vector<SaveCastle> castle(3);
    // The first value is a proper flag, but castle[0] stays false because the second is a number:
    // one bad value rejects the whole list.
    EXPECT_FALSE(datastore::readCastle("[true,2]", castle));
    EXPECT_FALSE(castle[0].unlock);
    EXPECT_TRUE(datastore::readCastle("[true,false,true,true]", castle));
    EXPECT_TRUE(castle[0].unlock && castle[2].unlock);
}

}  // namespace
