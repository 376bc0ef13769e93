#pragma once
#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// The map that --level-file names, as the play scene takes it: a file on disk, else a resource path
// under the assets ("levels/hero_chest.tmj"). A file that lies under the assets folder is taken by
// its resource path, so that its templates are found as a shipped level's are. Sets `chosen` and
// returns 0, or says why in one line and returns 2 when the map is neither.
int chooseLevelFile(engine::Engine& engine, const std::string& levelFile, std::string& chosen);

// The 1-based place of a chosen map in the level list, when the list holds it by that resource
// path; nullopt for any other map, and when the assets have no list.
std::optional<int> listedLevelNumber(engine::Engine& engine, const std::string& chosen);

}  // namespace app
