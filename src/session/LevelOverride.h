#pragma once
#include <optional>
#include <string>

// What the runner asks the play scenes to play instead of the player's progress; it lives with the
// running engine (LevelOverride::state()), so each engine plays its own.
struct LevelOverride {
    std::optional<int> level;  // the level number the bonus scene loads instead of the highest reached
    std::string file;          // a map file (or asset path) the play scene plays instead of the list's template

    static LevelOverride& state();
};
