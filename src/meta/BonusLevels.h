#pragma once
#include <string>

#include "platform/Engine.h"

// The force-driven bonus levels ("levels/Level N", N from 1 to kCount): two a world, the first opening
// once the world's 18th level is won, the second once its last one is. The level grid chooses one
// (state().selected) for the bonus scene to play; a won one is stored, so the grid marks it passed.
class BonusLevels {
public:
    BonusLevels() = delete;

    static constexpr int kPerWorld = 2;
    static constexpr int kCount = 8;
    static constexpr int kLevelsApart = 18;  // world levels between two bonus levels

    struct State {
        int selected = 0;  // the bonus level the bonus scene plays; 0 while none was chosen
    };
    static State& state() { return engine::state<State>(); }

    static int worldOf(int bonus) { return (bonus - 1) / kPerWorld + 1; }
    // The bonus levels of a world, first and second: 2w - 1 and 2w.
    static int ofWorld(int world, int place) { return (world - 1) * kPerWorld + place; }
    // The number (1 is the first) of the level whose win opens a bonus level.
    static int opensAfter(int bonus) { return (bonus - 1) / kPerWorld * 36 + ((bonus - 1) % kPerWorld + 1) * kLevelsApart; }
    // The bonus level that the win of a level number opens; 0 for most levels.
    static int openedBy(int levelNumber);
    static bool unlocked(int bonus);
    static bool passed(engine::Engine& engine, int bonus);
    // Stored and flushed at once, so that a won bonus level outlives a kill right after it.
    static void SetPassed(engine::Engine& engine, int bonus);
    static std::string passedKey(int bonus);
};
