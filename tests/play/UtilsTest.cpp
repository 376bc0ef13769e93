/*
 * Checks how game progress is loaded, changed and kept across restarts, and how moments in time
 * are turned into stored text. Utils keeps its state in the process, not in an object, and reaches
 * the settings store through the engine given to Attach(). Tests therefore detach to get back to
 * the start state, and detach again before that engine is destroyed. Most checks look at one of
 * three places: the state in memory, the open store, or the database file opened a second time as
 * a restarted game would. Counting commits shows whether several values were saved together.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "../platform/StoreCommits.h"
#include "../platform/TestEngine.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "play/StoredMoment.h"
#include "play/Utils.h"

namespace {

constexpr double DEC_17_2026 = 1797465600;  // 2026-12-17 00:00:00 UTC
constexpr double DAY = 86400;

// A fresh headless engine and a fresh process state for the progress store.
class UtilsTest : public ::testing::Test {
protected:
    // The order of these members matters: the engine needs the directory, the store reference
    // needs the engine, and destruction runs the other way round.
    enginetest::TempDir dir;
    engine::Engine engine{enginetest::headlessConfig(dir.path)};
    engine::SettingsStore& store = engine.settings();

    void SetUp() override {
        // Clears whatever an earlier test in the same process left in the shared state.
        Utils::Detach();
        // Ten in the morning UTC, so the local date is still the 17th in zones from UTC-10 to
        // UTC+13 and the claim tests give "17_12" there.
        engine.clock().set(DEC_17_2026 + 10 * 3600);
        Utils::Attach(engine);
    }
    // Runs before the fixture's members are destroyed, so Utils lets go of the engine while it
    // still exists.
    void TearDown() override { Utils::Detach(); }

    // Tests compare two readings, so commits made during setup do not matter.
    unsigned commits() { return enginetest::storeCommits(dir.path / "settings.sqlite3"); }

    // What a restarted process would read: only what was flushed.
    engine::SettingsStore::Value persisted(const std::string& key) {
        // A second store on the same file does not see values still held in memory by the first. A
        // missing key comes back as the text "<absent>", which differs from a stored 0, and a
        // caller asking for an int then gets an exception.
        engine::Log quiet;
        engine::SettingsStore reopened(dir.path / "settings.sqlite3", quiet);
        auto entries = reopened.entries();
        auto it = entries.find(key);
        return it == entries.end() ? engine::SettingsStore::Value{"<absent>"} : it->second;
    }
};

// Sets TZ for one test and puts the previous zone back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        // Copied into a string, because setenv may invalidate the pointer that getenv returned. An
        // empty optional means TZ was not set at all, so the destructor removes it again.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> previous_;
};

TEST_F(UtilsTest, FreshInstallLoadsDefaultsAndWritesNothing) {
    Utils::LoadGameData();

    EXPECT_EQ(Utils::state().LEVEL_INDEX, 0);
    EXPECT_EQ(Utils::state().currentCoin, 0);
    EXPECT_EQ(Utils::state().currentHearts, 3);
    EXPECT_FALSE(Utils::state().useMediumImage);
    EXPECT_TRUE(Utils::state().isSoundOn);
    EXPECT_TRUE(Utils::state().isMusicOn);
    EXPECT_FALSE(Utils::state().isVibrateOn);
    EXPECT_EQ(Utils::state().curDailyGift, 1);
    EXPECT_EQ(Utils::state().especialCcurDailyGift, 0);
    EXPECT_EQ(Utils::state().skinSword, "kiem");
    // The highest level reached starts at index 1 although play starts at index 0.
    // getLevelAchived() is that index plus one, hence 2.
    EXPECT_EQ(Utils::RealLevelIndex(), 1);
    EXPECT_EQ(Utils::getLevelAchived(), 2);
    // Loading must not write the defaults back into the store.
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(UtilsTest, LoadGameDataTakesStoredValuesAsTheyAre) {
    store.SetInt(Utils::Keys::realIndexLevelPlay, 40);
    // Values outside the usual range are kept: coins may be negative, and 9 hearts are not cut to
    // the maximum of 3. For the image quality flag, 5 counts as true.
    store.SetInt(Utils::Keys::coin, -25);
    store.SetInt(Utils::Keys::heart, 9);
    store.SetInt(Utils::Keys::qualityImage, 5);
    store.SetInt(Utils::Keys::sound, 0);
    store.SetInt(Utils::Keys::music, 0);
    store.SetInt(Utils::Keys::vibrate, 1);
    store.SetInt(Utils::Keys::currentSpecialDailyGift, 4);
    store.SetString(Utils::Keys::skinSword, "katana");

    Utils::LoadGameData();

    EXPECT_EQ(Utils::state().LEVEL_INDEX, 40) << "without a stored level, the highest reached is played";
    EXPECT_EQ(Utils::state().currentCoin, -25);
    EXPECT_EQ(Utils::state().currentHearts, 9);
    EXPECT_TRUE(Utils::state().useMediumImage);
    EXPECT_FALSE(Utils::state().isSoundOn);
    EXPECT_FALSE(Utils::state().isMusicOn);
    EXPECT_TRUE(Utils::state().isVibrateOn);
    EXPECT_EQ(Utils::state().especialCcurDailyGift, 4);
    EXPECT_EQ(Utils::state().skinSword, "katana");
    EXPECT_EQ(Utils::getLevelAchived(), 41);

    // Once a level is stored it wins over the highest level reached.
    store.SetInt(Utils::Keys::level, 12);
    Utils::LoadGameData();
    EXPECT_EQ(Utils::state().LEVEL_INDEX, 12);
}

TEST_F(UtilsTest, LoadKeepsInMemoryHeartsWhenNoneAreStored) {
    // With no stored hearts the load leaves the number in memory alone. A fallback to 3 here would
    // hand hearts back to the player.
    Utils::state().currentHearts = 1;
    Utils::LoadGameData();
    EXPECT_EQ(Utils::state().currentHearts, 1);
    Utils::LoadHearts();
    EXPECT_EQ(Utils::state().currentHearts, 1);

    store.SetInt(Utils::Keys::heart, 2);
    Utils::LoadHearts();
    EXPECT_EQ(Utils::state().currentHearts, 2);
}

TEST_F(UtilsTest, DailyGiftDayWrapsAfterAWeek) {
    struct Case {
        int stored, loaded;
    };
    // Anything above 7 goes back to day 1. It is not a remainder: 30 gives 1, where counting on in
    // weeks would give 2.
    for (Case c : std::vector<Case>{{1, 1}, {7, 7}, {8, 1}, {30, 1}}) {
        store.SetInt(Utils::Keys::currentDailyGift, c.stored);
        Utils::LoadGameData();
        EXPECT_EQ(Utils::state().curDailyGift, c.loaded) << "stored " << c.stored;
    }
}

TEST_F(UtilsTest, SetLevelStoresTheLevelAndItsWorld) {
    struct Case {
        int index, world;
    };
    store.SetInt(Utils::Keys::arcadeMode, 1);
    // A world holds 36 levels, so the world is index / 36 + 1: 35 / 36 + 1 = 1 and 36 / 36 + 1 =
    // 2. Index 143 is the last of the fourth world and the last level in range.
    for (Case c : std::vector<Case>{{0, 1}, {35, 1}, {36, 2}, {71, 2}, {72, 3}, {108, 4}, {143, 4}}) {
        Utils::setLevel(c.index);
        EXPECT_EQ(Utils::state().LEVEL_INDEX, c.index);
        EXPECT_EQ(std::get<int>(persisted(Utils::Keys::level)), c.index);
        EXPECT_EQ(std::get<int>(persisted(Utils::Keys::worldSelected)), c.world) << "index " << c.index;
        EXPECT_EQ(Utils::WorldOf(c.index), c.world);
    }
    EXPECT_EQ(store.GetInt(Utils::Keys::arcadeMode), 1) << "a level in range leaves arcade mode alone";
}

TEST_F(UtilsTest, SetLevelPastTheLastPicksAnUnlockedLevelAndLeavesArcade) {
    // getLevelAchived() is 10 here, so the pick must be an index from 0 to 9, all in world 1.
    store.SetInt(Utils::Keys::realIndexLevelPlay, 9);  // levels 1..10 unlocked
    std::set<int> picked;
    for (int past : {144, 145, 500}) {
        for (int i = 0; i < 20; ++i) {
            // Set again on each pass, because the call below is expected to clear it.
            store.SetInt(Utils::Keys::arcadeMode, 1);
            Utils::setLevel(past);
            ASSERT_GE(Utils::state().LEVEL_INDEX, 0);
            ASSERT_LT(Utils::state().LEVEL_INDEX, Utils::getLevelAchived());
            EXPECT_EQ(std::get<int>(persisted(Utils::Keys::level)), Utils::state().LEVEL_INDEX);
            EXPECT_EQ(std::get<int>(persisted(Utils::Keys::worldSelected)), 1);
            EXPECT_EQ(std::get<int>(persisted(Utils::Keys::arcadeMode)), 0);
            picked.insert(Utils::state().LEVEL_INDEX);
        }
    }
    // Sixty picks from ten levels give three or fewer different ones only by a vanishing chance.
    EXPECT_GT(picked.size(), 3u) << "the pick is random over the unlocked levels";
}

TEST_F(UtilsTest, WrappedPickComesFromTheEngineGenerator) {
    // All 144 levels are open, so two runs of ten picks would hardly agree by luck. They agree
    // because the engine's generator is given the same seed before each run.
    store.SetInt(Utils::Keys::realIndexLevelPlay, 143);
    auto draw = [&] {
        engine.random().reseed(42);
        std::vector<int> levels;
        for (int i = 0; i < 10; ++i) {
            Utils::setLevel(144);
            levels.push_back(Utils::state().LEVEL_INDEX);
        }
        return levels;
    };
    EXPECT_EQ(draw(), draw());
}

TEST_F(UtilsTest, SaveLevelNeverLowersTheHighestReached) {
    // A missing key already reads as index 1, so SaveLevel() has nothing higher to write. It
    // stores 20, and the later 5 leaves that value in place.
    Utils::state().LEVEL_INDEX = 1;
    Utils::SaveLevel();
    EXPECT_FALSE(store.HasKey(Utils::Keys::realIndexLevelPlay)) << "index 1 is already the default";

    Utils::state().LEVEL_INDEX = 20;
    Utils::SaveLevel();
    EXPECT_EQ(std::get<int>(persisted(Utils::Keys::realIndexLevelPlay)), 20);

    Utils::setLevel(5);  // replaying an earlier level
    Utils::SaveLevel();
    EXPECT_EQ(Utils::RealLevelIndex(), 20);
    EXPECT_EQ(Utils::getLevelAchived(), 21);
}

TEST_F(UtilsTest, RemoveLifeStartsTheCountdownOnlyFromFullHearts) {
    struct Case {
        int before, after;
        bool stamps;
    };
    // The countdown begins when the first heart is lost, from 3 to 2. Losing another must not move
    // the stamp, or the wait for the next heart would start over. From 0 the count stays at 0.
    for (Case c : std::vector<Case>{{3, 2, true}, {2, 1, false}, {1, 0, false}, {0, 0, false}}) {
        // Removes the stamp left by the previous row, which would otherwise make HasKey true.
        store.DeleteKey(Utils::Keys::lastTimeHeart);
        store.Save();
        Utils::state().currentHearts = c.before;
        Utils::RemoveLife();
        EXPECT_EQ(Utils::state().currentHearts, c.after) << "from " << c.before;
        EXPECT_EQ(std::get<int>(persisted(Utils::Keys::heart)), c.after);
        EXPECT_EQ(store.HasKey(Utils::Keys::lastTimeHeart), c.stamps) << "from " << c.before;
    }
}

TEST_F(UtilsTest, RemoveLifeStampsThePresentMoment) {
    Utils::state().currentHearts = Utils::state().MAX_HEARTS;
    Utils::RemoveLife();
    auto stamp = std::get<std::string>(persisted(Utils::Keys::lastTimeHeart));
    EXPECT_EQ(stamp, Utils::MomentToStored(engine.clock().unixSeconds()));
    // The clock stands on a whole second, which converts to ticks and back without loss, so exact
    // equality can be asked for.
    EXPECT_EQ(Utils::StoredToMoment(stamp), engine.clock().unixSeconds());
}

TEST_F(UtilsTest, AddLifeClampsToMaxHearts) {
    struct Case {
        int before, after;
    };
    // From 7 the result is 3: the sum is cut to the maximum even when the count was already above
    // it.
    for (Case c : std::vector<Case>{{0, 1}, {2, 3}, {3, 3}, {7, 3}}) {
        Utils::state().currentHearts = c.before;
        Utils::AddLife();
        EXPECT_EQ(Utils::state().currentHearts, c.after) << "from " << c.before;
        EXPECT_EQ(std::get<int>(persisted(Utils::Keys::heart)), c.after);
    }
}

TEST_F(UtilsTest, ProgressOperationsSurviveARestart) {
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* key;
        engine::SettingsStore::Value value;
    };
    // The rows share one engine and run in order without a reset. Where a key appears twice, the
    // later row uses another value, as coins do with 1200 and then 77, so a leftover cannot pass
    // for a new save.
    std::vector<Case> cases{
        {"SaveCoin", [] { Utils::state().currentCoin = 1200; Utils::SaveCoin(); }, Utils::Keys::coin, 1200},
        {"SaveHearts", [] { Utils::state().currentHearts = 1; Utils::SaveHearts(); }, Utils::Keys::heart, 1},
        {"SaveGameData coins", [] { Utils::state().currentCoin = 77; Utils::SaveGameData(); }, Utils::Keys::coin, 77},
        {"SaveGameData level", [] { Utils::state().LEVEL_INDEX = 30; Utils::SaveGameData(); },
         Utils::Keys::realIndexLevelPlay, 30},
        {"SaveGameData hearts", [] { Utils::state().currentHearts = 2; Utils::SaveGameData(); }, Utils::Keys::heart, 2},
        {"ChangeVibrate", [] { Utils::state().isVibrateOn = true; Utils::ChangeVibrate(); }, Utils::Keys::vibrate, 1},
        {"ChangeSound", [] { Utils::state().isSoundOn = false; Utils::ChangeSound(); }, Utils::Keys::sound, 0},
        {"ChangeMusic", [] { Utils::state().isMusicOn = false; Utils::ChangeMusic(); }, Utils::Keys::music, 0},
        {"SaveImageSeting", [] { Utils::state().useMediumImage = true; Utils::SaveImageSeting(); },
         Utils::Keys::qualityImage, 1},
        {"SaveDailyGift day", [] { Utils::state().curDailyGift = 4; Utils::SaveDailyGift(); },
         Utils::Keys::currentDailyGift, 4},
        {"SaveDailyGift special", [] { Utils::state().especialCcurDailyGift = 6; Utils::SaveDailyGift(); },
         Utils::Keys::currentSpecialDailyGift, 6},
        {"SetSkinSword", [] { Utils::SetSkinSword("hacha"); }, Utils::Keys::skinSword, std::string("hacha")},
        {"HasClaimReward", [] { Utils::HasClaimReward(); }, Utils::Keys::dailyReward, std::string("17_12")},
    };
    for (auto& c : cases) {
        c.run();
        EXPECT_EQ(persisted(c.key), c.value) << c.what;
    }
    EXPECT_EQ(Utils::GetCurSkinSword(), "hacha");
}

TEST_F(UtilsTest, SettingsOperationsWriteTheFlippedFlags) {
    Utils::LoadGameData();
    Utils::state().useMediumImage = !Utils::state().useMediumImage;
    Utils::state().isSoundOn = !Utils::state().isSoundOn;
    Utils::state().isMusicOn = !Utils::state().isMusicOn;
    Utils::SaveImageSeting();
    Utils::ChangeSound();
    Utils::ChangeMusic();
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store.GetInt(Utils::Keys::qualityImage, -1), 1);
    EXPECT_EQ(store.GetInt(Utils::Keys::sound, -1), 0);
    EXPECT_EQ(store.GetInt(Utils::Keys::music, -1), 0);

    Utils::LoadGameData();
    EXPECT_TRUE(Utils::state().useMediumImage);
    EXPECT_FALSE(Utils::state().isSoundOn);
    EXPECT_FALSE(Utils::state().isMusicOn);
}

// Each settings toggle flipped alone, the way the settings panel flips it, off its fresh-install
// value; and whether the next run of the game loads it flipped.
struct SettingCase {
    const char* what;
    void (*flip)();
    bool (*loadedFlipped)();
};
// Image quality and vibration start off, sound and music start on. That is why the check for sound
// and music negates the flag: for them, flipped means false.
const SettingCase kSettings[] = {
    {"image quality", [] { Utils::state().useMediumImage = !Utils::state().useMediumImage; Utils::SaveImageSeting(); },
     [] { return Utils::state().useMediumImage; }},
    {"sound", [] { Utils::state().isSoundOn = !Utils::state().isSoundOn; Utils::ChangeSound(); }, [] { return !Utils::state().isSoundOn; }},
    {"music", [] { Utils::state().isMusicOn = !Utils::state().isMusicOn; Utils::ChangeMusic(); }, [] { return !Utils::state().isMusicOn; }},
    {"vibration", [] { Utils::state().isVibrateOn = !Utils::state().isVibrateOn; Utils::ChangeVibrate(); },
     [] { return Utils::state().isVibrateOn; }},
};

// Plays the next start of the game on the same directory. Detaching first resets the state in
// memory, so a flipped flag can have come only from the file. The last Detach() must come before
// next is destroyed at the end of the function.
bool nextRunLoadsFlipped(const SettingCase& c, const std::filesystem::path& dir) {
    Utils::Detach();
    engine::Engine next{enginetest::headlessConfig(dir)};
    Utils::Attach(next);
    Utils::LoadGameData();
    bool flipped = c.loadedFlipped();
    Utils::Detach();
    return flipped;
}

TEST(UtilsSettings, AChangedSettingSurvivesANormalExit) {
    for (const SettingCase& c : kSettings) {
        enginetest::TempDir dir;
        {
            // The inner block makes the first engine close completely before the next one opens
            // the same directory.
            Utils::Detach();
            engine::Engine game{enginetest::headlessConfig(dir.path)};
            Utils::Attach(game);
            Utils::LoadGameData();
            c.flip();
            Utils::Detach();
        }
        EXPECT_TRUE(nextRunLoadsFlipped(c, dir.path)) << c.what;
    }
}

TEST(UtilsSettings, AChangedSettingSurvivesAKillRightAfterTheChange) {
    for (const SettingCase& c : kSettings) {
        enginetest::TempDir dir;
        Utils::Detach();
        // The engine is created in the child, after the fork, because an open SQLite connection
        // must not be carried across one.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::Engine game{enginetest::headlessConfig(dir.path)};
            Utils::Attach(game);
            Utils::LoadGameData();
            c.flip();
            // SIGKILL runs no destructors and no exit handlers, so the setting survives only if
            // the flip itself committed it. The _exit below keeps the child from going on with the
            // parent's loop should raise ever return.
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Proves that the child got as far as the kill. Had it ended earlier for another reason,
        // the check below would blame the save.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.what << ": status " << status;
        EXPECT_TRUE(nextRunLoadsFlipped(c, dir.path)) << c.what;
    }
}

// An operation that changes several stored values lands them in one save, so a kill keeps all of
// them or none: a countdown without its spent heart, or a gift day without its special counter,
// never reaches the next start.
TEST_F(UtilsTest, OperationsOfSeveralValuesSaveThemTogether) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::function<void()> run;
        std::vector<std::pair<const char*, engine::SettingsStore::Value>> stored;
    };
    // In the second row one level is open, so the random pick can only be index 0 and the stored
    // values are known in advance. The rows share a store: the last one can save index 4 because
    // that row left the highest at 0.
    const Case cases[] = {
        {"a heart spent from full hearts",
         [] {},
         [] {
             Utils::state().currentHearts = Utils::state().MAX_HEARTS;
             Utils::RemoveLife();
         },
         {{Utils::Keys::heart, 2}, {Utils::Keys::lastTimeHeart, Utils::MomentToStored(DEC_17_2026 + 10 * 3600)}}},
        {"a level past the last",
         [this] {
             store.SetInt(Utils::Keys::realIndexLevelPlay, 0);  // only level 1 unlocked
             store.SetInt(Utils::Keys::arcadeMode, 1);
             store.Save();
         },
         [] { Utils::setLevel(144); },
         {{Utils::Keys::arcadeMode, 0}, {Utils::Keys::level, 0}, {Utils::Keys::worldSelected, 1}}},
        {"the daily gift",
         [] {},
         [] {
             Utils::state().especialCcurDailyGift = 2;
             Utils::state().curDailyGift = 5;
             Utils::SaveDailyGift();
         },
         {{Utils::Keys::currentSpecialDailyGift, 2}, {Utils::Keys::currentDailyGift, 5}}},
        {"all progress",
         [] {},
         [] {
             Utils::state().currentCoin = 50;
             Utils::state().LEVEL_INDEX = 4;
             Utils::state().currentHearts = 1;
             Utils::SaveGameData();
         },
         {{Utils::Keys::coin, 50}, {Utils::Keys::realIndexLevelPlay, 4}, {Utils::Keys::heart, 1}}},
    };
    for (const Case& c : cases) {
        c.prepare();
        // Read after prepare(), whose own save must not be counted.
        unsigned before = commits();
        c.run();
        EXPECT_EQ(commits() - before, 1u) << c.what;
        for (const auto& [key, value] : c.stored) EXPECT_EQ(persisted(key), value) << c.what << ": " << key;
    }
}

// A group of operations, as the end of a level makes, is saved once when the outermost group
// closes; before that a restart would find none of it.
TEST_F(UtilsTest, ABatchHoldsTheWholeWinUntilItCloses) {
    unsigned before = commits();
    {
        // Outside a batch these calls would save one by one. The inner batch ends first, but its
        // end must not commit while the outer one is open, which the three checks after it
        // confirm.
        Utils::Batch win;
        Utils::setLevel(2);
        Utils::SaveLevel();
        {
            Utils::Batch coins;
            Utils::state().currentCoin += Utils::BASE_COIN;
            Utils::SaveCoin();
        }
        EXPECT_EQ(persisted(Utils::Keys::level), engine::SettingsStore::Value{"<absent>"});
        EXPECT_EQ(persisted(Utils::Keys::coin), engine::SettingsStore::Value{"<absent>"});
        EXPECT_EQ(commits(), before);
    }
    EXPECT_EQ(commits(), before + 1);
    EXPECT_EQ(persisted(Utils::Keys::level), engine::SettingsStore::Value{2});
    EXPECT_EQ(persisted(Utils::Keys::realIndexLevelPlay), engine::SettingsStore::Value{2});
    EXPECT_EQ(persisted(Utils::Keys::coin), engine::SettingsStore::Value{300});
}

TEST_F(UtilsTest, ClaimIsPerDayAndMonthWithoutTheYear) {
    EXPECT_EQ(Utils::SReward(), "");
    EXPECT_FALSE(Utils::IsClaimReward());

    Utils::HasClaimReward();
    EXPECT_EQ(Utils::SReward(), "17_12");
    EXPECT_TRUE(Utils::IsClaimReward());

    // One day later the text would be "18_12", which does not match the stored claim. A year later
    // day and month are the same again, so the old claim counts.
    engine.clock().advance(DAY);
    EXPECT_FALSE(Utils::IsClaimReward());

    engine.clock().set(DEC_17_2026 + 365 * DAY + 5 * 3600);  // 2027-12-17
    EXPECT_TRUE(Utils::IsClaimReward());

    // December 17 is day 351 of 2026, and 351 - 346 = 5 gives January 5. Day and month are written
    // without leading zeros.
    engine.clock().set(DEC_17_2026 - 346 * DAY);  // 2026-01-05
    Utils::HasClaimReward();
    EXPECT_EQ(Utils::SReward(), "5_1");
}

TEST_F(UtilsTest, ClaimDateFollowsTheLocalCalendar) {
    {
        // In a POSIX zone string the sign is what must be added to local time to reach UTC, so a
        // minus lies east. 20:00 UTC plus 10 hours is 06:00 on the 18th.
        ScopedTimeZone east("XST-10");  // UTC+10: already the 18th
        engine.clock().set(DEC_17_2026 + 20 * 3600);
        Utils::HasClaimReward();
        EXPECT_EQ(Utils::SReward(), "18_12");
    }
    {
        ScopedTimeZone west("XST5");  // UTC-5: still the 16th
        // 03:00 UTC less 5 hours is 22:00 on the 16th.
        engine.clock().set(DEC_17_2026 + 3 * 3600);
        Utils::HasClaimReward();
        EXPECT_EQ(Utils::SReward(), "16_12");
        EXPECT_TRUE(Utils::IsClaimReward());
    }
}

TEST_F(UtilsTest, StampedMomentDoesNotDependOnTheZone) {
    // Made before the zone changes, in whatever zone the process runs, and compared with text made
    // ten hours east.
    std::string inUtc = Utils::MomentToStored(DEC_17_2026);
    ScopedTimeZone east("XST-10");
    EXPECT_EQ(Utils::MomentToStored(DEC_17_2026), inUtc);
    Utils::state().currentHearts = Utils::state().MAX_HEARTS;
    engine.clock().set(DEC_17_2026);
    Utils::RemoveLife();
    EXPECT_EQ(store.GetString(Utils::Keys::lastTimeHeart), inUtc);
}

TEST(UtilsDetached, OperationsDoNothingAndReadsGiveEmptyStoreValues) {
    enginetest::TempDir dir;
    // This engine exists but is not attached until the end, so the calls in between have no store
    // to work on.
    engine::Engine engine{enginetest::headlessConfig(dir.path)};
    testing::internal::CaptureStderr();
    Utils::state().currentHearts = 2;
    Utils::state().currentCoin = 10;
    Utils::setLevel(7);
    Utils::setLevel(200);
    Utils::SaveLevel();
    Utils::SaveCoin();
    Utils::AddLife();
    Utils::RemoveLife();
    Utils::LoadGameData();
    Utils::SaveGameData();
    Utils::SaveImageSeting();
    Utils::ChangeSound();
    Utils::ChangeMusic();
    Utils::ChangeVibrate();
    Utils::HasClaimReward();
    Utils::SaveDailyGift();
    Utils::SetSkinSword("hacha");
    {
        Utils::Batch nothing;
        Utils::SaveCoin();
    }
    // Reads fall back to the values a store without entries gives, while the state is not filled
    // in: GetCurSkinSword() answers "kiem", yet skinSword in the state is still empty because the
    // load did nothing.
    EXPECT_EQ(Utils::RealLevelIndex(), 1);
    EXPECT_EQ(Utils::getLevelAchived(), 2);
    EXPECT_EQ(Utils::SReward(), "");
    EXPECT_FALSE(Utils::IsClaimReward());
    EXPECT_EQ(Utils::GetCurSkinSword(), "kiem");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // The calls must leave the state alone too: the level stays 0 after setLevel(7), and hearts
    // stay at 2 through AddLife() and RemoveLife().
    EXPECT_EQ(Utils::state().LEVEL_INDEX, 0);
    EXPECT_EQ(Utils::state().currentHearts, 2);
    EXPECT_EQ(Utils::state().currentCoin, 10);
    EXPECT_EQ(Utils::state().skinSword, "");

    // Attaching now shows that nothing was held back to be written later.
    Utils::Attach(engine);
    EXPECT_TRUE(engine.settings().entries().empty());
    Utils::Detach();
    EXPECT_EQ(Utils::state().currentHearts, 3) << "detaching returns to the start state";
}

TEST(StoredMoment, KnownValue) {
    // 2026-12-17 00:00:00 UTC, marked local.
    auto m = StoredMoment::FromUnixSeconds(DEC_17_2026);
    // Ticks are 100 ns long and start at year 1, which is 62135596800 seconds before 1970:
    // (1797465600 + 62135596800) * 10,000,000 = 639330624000000000. The mark for local sets the
    // top bit, so as a signed number the text is the ticks minus 2^63, which is negative.
    EXPECT_EQ(m.ticks(), 639330624000000000LL);
    EXPECT_EQ(m.ToStored(), "-8584041412854775808");
    EXPECT_EQ(Utils::MomentToStored(DEC_17_2026), "-8584041412854775808");
    EXPECT_EQ(Utils::StoredToMoment("-8584041412854775808"), DEC_17_2026);
}

TEST(StoredMoment, RoundTripsToTheTick) {
    // The fractions here are exact in binary, so the round trip can be compared with ==. The two
    // longest values are the first and the last whole second of the calendar.
    for (double s : {0.0, DEC_17_2026, DEC_17_2026 + 0.25, DEC_17_2026 + 0.5, -1.5, 1e9 + 0.125,
                     -62135596800.0 /* 0001-01-01 */, 253402300799.0 /* 9999-12-31 23:59:59 */}) {
        std::string text = Utils::MomentToStored(s);
        EXPECT_EQ(text[0], '-') << s;
        EXPECT_EQ(Utils::StoredToMoment(text), s) << text;
        auto back = StoredMoment::Parse(text);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->ticks(), StoredMoment::FromUnixSeconds(s).ticks());
    }
    EXPECT_EQ(StoredMoment::FromUnixSeconds(DEC_17_2026 + 0.25).ticks(), 639330624000000000LL + 2'500'000);
    double near = DEC_17_2026 + 0.1234567;  // not exact in a double: within a tick or two
    // Doubles of this size lie about 2.4e-7 apart, so the tolerance accepts no neighbour of the
    // starting value.
    EXPECT_NEAR(*Utils::StoredToMoment(Utils::MomentToStored(near)), near, 2e-7);
}

TEST(StoredMoment, ReadsOtherKindsAndRejectsGarbage) {
    EXPECT_EQ(Utils::StoredToMoment("0"), -62135596800.0) << "the earliest moment";
    EXPECT_EQ(StoredMoment::Parse("0")->ticks(), 0);
    EXPECT_EQ(Utils::StoredToMoment("639330624000000000"), DEC_17_2026) << "unmarked ticks";
    // The UTC mark is 2^62: 5251016642427387904 - 4611686018427387904 = 639330624000000000, the
    // same ticks as the unmarked text.
    EXPECT_EQ(Utils::StoredToMoment("5251016642427387904"), DEC_17_2026) << "marked UTC";
    // The first hour of year 1, written as local east of Greenwich: wrapped below the ceiling.
    EXPECT_EQ(Utils::StoredToMoment("-4611686054427387904"), -62135596800.0);
    // The whole text must be one integer that fits in 64 bits. The last entry is one tick past the
    // end of year 9999: parsing rejects it, where FromUnixSeconds would clamp.
    for (const char* bad : {"", "abc", "12x", " 12", "1.5", "99999999999999999999", "3155378976000000000"})
        EXPECT_EQ(Utils::StoredToMoment(bad), std::nullopt) << '"' << bad << '"';
}

TEST(StoredMoment, ClampsBeyondTheCalendar) {
    EXPECT_EQ(StoredMoment::FromUnixSeconds(-1e12).ticks(), 0);
    EXPECT_EQ(StoredMoment::FromUnixSeconds(1e13).ticks(), StoredMoment::MAX_TICKS);
    // Converting NaN to an integer is undefined in C++, so it has to be caught beforehand. It ends
    // up at the earliest moment.
    EXPECT_EQ(StoredMoment::FromUnixSeconds(std::nan("")).ticks(), 0);
}

}  // namespace
