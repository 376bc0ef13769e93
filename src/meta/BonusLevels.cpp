/*
 * Works out which bonus level a win opens and whether one is open from the level numbers alone;
 * only the passed flag is stored, under a key per bonus level.
 */
#include "meta/BonusLevels.h"

#include "platform/SettingsStore.h"
#include "play/Utils.h"

int BonusLevels::openedBy(int levelNumber) {
    for (int bonus = 1; bonus <= kCount; ++bonus)
        if (opensAfter(bonus) == levelNumber) return bonus;
    return 0;
}

bool BonusLevels::unlocked(int bonus) {
    // Strictly greater: bonus 1 needs progress beyond 18.
    return bonus >= 1 && bonus <= kCount && Utils::getLevelAchived() > opensAfter(bonus);
}

std::string BonusLevels::passedKey(int bonus) {
    return std::string(Utils::GAME_KEY) + ".bonus." + std::to_string(bonus);
}

bool BonusLevels::passed(engine::Engine& engine, int bonus) {
    return engine.settings().GetInt(passedKey(bonus), 0) == 1;
}

void BonusLevels::SetPassed(engine::Engine& engine, int bonus) {
    engine.settings().SetInt(passedKey(bonus), 1);
    engine.settings().Save();
}
