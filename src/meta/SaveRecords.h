#pragma once

// The small records the game data store keeps beside its tables; the stored JSON uses these
// field names.

struct SaveDataAchievement {
    int currentLevel = 0;   // the achievement's current tier
    int currentNumber = 0;  // the count reached
    bool pass = false;      // the tier's goal is reached and its reward waits to be claimed
    bool operator==(const SaveDataAchievement&) const = default;
};

// One accessory of the hero: owned, worn, worn on trial in the dressing room, shown in its lists,
// and given by the daily gift or a special offer rather than bought.
struct SaveAcc {
    bool unlock = false;
    bool select = false;
    bool temporalSelect = false;
    bool visible = false;
    bool special = false;
    bool operator==(const SaveAcc&) const = default;
};
using SaveAccHead = SaveAcc;
using SaveAccBody = SaveAcc;
using SaveAccSword = SaveAcc;
using SaveAccSkin = SaveAcc;

struct SaveHero {
    bool unlock = false;
};

struct SaveCastle {
    bool unlock = false;  // this castle piece is built
};
