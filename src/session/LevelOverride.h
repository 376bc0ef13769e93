#pragma once
#include <optional>
#include <string>

// What the runner asks the play scenes to play instead of the player's progress; it lives with the
// running engine (LevelOverride::state()), so each engine plays its own.
struct LevelOverride {
    std::optional<int> level;  // the level number the bonus scene loads instead of the highest reached
    // A map every level index plays instead: a file on disk, else a resource path under the assets
    // ("levels/hero_chest.tmj"). The runner's --level-file sets it.
    std::string file;

    static LevelOverride& state();
};
