#pragma once
#include <optional>
#include <string>

#include "platform/SettingsStore.h"

namespace engine {
class Engine;
}

// The player's progress and settings: kept in the running engine's progress state that every part of
// the game reads, and mirrored into the engine's settings store by the operations below.
// The game attaches the engine once at start. While detached (before Attach, after Detach) the
// operations do nothing and log nothing, and the reads return the values they give for an empty store.
class Utils {
public:
    Utils() = delete;

    static void Attach(engine::Engine& engine);
    // Forgets the engine and puts every field back to its value at start.
    static void Detach();
    static bool attached();

    // What the game keeps of the progress while it runs: one per engine, from the first use
    // until the engine goes. Read and written as Utils::state().field.
    struct State {
        engine::Engine* attached = nullptr;
        int MAX_LEVELS = LEVEL_NUMBERS;
        int MAX_HEARTS = 3;
        int TIME_NEW_HEART = 300;  // seconds of real time per regenerated heart
        int LEVEL_INDEX = 0;  // the level to play, zero-based over all worlds
        int currentCoin = 0;
        int currentHearts = 3;
        bool useMediumImage = false;
        bool isSoundOn = false;
        bool isMusicOn = false;
        bool isVibrateOn = false;
        int curDailyGift = 0;           // day 1..7 of the daily-gift cycle
        int especialCcurDailyGift = 0;
        bool cantakegiftdaily = false;  // not stored: the daily gift moved on during this run
        std::string skinSword;
    };
    static State& state();

    // Groups changes of progress that belong together, such as a won level and the coins it
    // paid: the flushes of the operations called while it is open become one save when the
    // outermost group closes, so that a kill keeps all of them or none. Nothing while detached.
    class Batch {
    public:
        Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        std::optional<engine::SettingsStore::Batch> held_;
    };


    static constexpr int LEVEL_NUMBERS = 144;  // four worlds of 36: the numbers a level can have
    // The levels the game holds: LEVEL_NUMBERS, or fewer while the level list is shorter.
    static constexpr int BASE_COIN = 300;   // paid for a won level
    static constexpr const char* GAME_KEY = "com.morvanegames.brasquel";
    static constexpr int LEVELS_PER_WORLD = 36;

    static constexpr const char* TAG_STICKBARRIE = "StickBarrie";
    static constexpr const char* TAG_LAVA = "Trap_Lava";
    static constexpr const char* TAG_GAS = "Trap_Gas";
    static constexpr const char* TAG_WIN = "Tag_Win";
    static constexpr const char* TAG_STONE = "Tag_Stone";
    static constexpr const char* TAG_CHEST = "Chest";
    static constexpr const char* TAG_WALL_BOTTOM = "Wall_Bottom";
    static constexpr const char* TAG_SWORD = "Sword";

    // The store's keys; installed copies already hold values under these exact names.
    struct Keys {
        static constexpr const char* level = "com.morvanegames.brasquel.level";
        static constexpr const char* realIndexLevelPlay = "real_index_level_play";
        static constexpr const char* coin = "com.morvanegames.brasquel.coin";
        static constexpr const char* heart = "com.morvanegames.brasquel.heart";
        static constexpr const char* lastTimeHeart = "LAST_TIME_HEART";
        static constexpr const char* qualityImage = "com.morvanegames.brasquel.quality.image";
        static constexpr const char* sound = "com.morvanegames.brasquel.change.sound";
        static constexpr const char* music = "com.morvanegames.brasquel.change.music";
        static constexpr const char* vibrate = "com.morvanegames.brasquel.change.vibrate";
        static constexpr const char* dailyReward = "com.morvanegames.brasquel.KEY_DAILY_REWARD";
        static constexpr const char* currentDailyGift = "com.morvanegames.brasquel.KEY_CURRENT_DAILY_GIFT";
        static constexpr const char* currentSpecialDailyGift =
            "com.morvanegames.brasquel.KEY_CURRENT_SPECIAL_DAILY_GIFT";
        static constexpr const char* skinSword = "com.morvanegames.brasquel.skin.hero.sword";
        static constexpr const char* arcadeMode = "IS_ARCADE_MODE";
        static constexpr const char* worldSelected = "WORLD_SELECTED";
        static constexpr const char* comesFromGame = "ComesFromGame";
    };


    // World 1..4 of a level index.
    static int WorldOf(int levelIndex) { return levelIndex / LEVELS_PER_WORLD + 1; }

    static int RealLevelIndex();   // highest level index ever reached, 1 when none is stored
    static int getLevelAchived();  // levels whose number is not above this are unlocked
    // Past the last level, picks a random unlocked level instead and leaves arcade mode.
    static void setLevel(int level_index);
    static void SaveLevel();  // never lowers the highest index reached

    static void SaveCoin();
    static void SaveHearts();
    static void LoadHearts();
    static void AddLife();
    static void RemoveLife();  // spending the first of full hearts starts the regeneration countdown

    static void LoadGameData();  // reads everything into the fields; writes nothing
    static void SaveGameData();

    // The settings panel flips the field first; these write it and flush, so that a change outlives
    // an app killed right after it.
    static void SaveImageSeting();
    static void ChangeSound();
    static void ChangeMusic();
    static void ChangeVibrate();

    static std::string SReward();  // local date of the last daily-gift claim, "" when none
    static bool IsClaimReward();   // claimed today
    static void HasClaimReward();  // records today as claimed
    static void SaveDailyGift();

    static std::string GetCurSkinSword();
    static void SetSkinSword(const std::string& skinName);

    // The stored form of a moment (see StoredMoment), as "LAST_TIME_HEART" holds it.
    static std::string MomentToStored(double unixSeconds);
    static std::optional<double> StoredToMoment(const std::string& text);
    // A local date as the daily-gift claim keeps it: day_month without leading zeros, "17_12".
    static std::string ClaimDate(int day, int month);
};
