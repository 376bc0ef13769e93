#pragma once
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// What the command line names that a run cannot start from, told in one line on standard error
// before anything plays. Each returns the exit code to end with, 0 when the run can start.

// An assets folder must be a folder holding at least one of the asset folders.
int checkAssetsFolder(const std::filesystem::path& dir);
// Level number N (from 1) must name a level that `scene` can play: a force-driven level
// "levels/Level N" in "BonusLevel", else an entry of the level list, or with a level file any
// level number the progress store can hold.
int checkLevelNumber(engine::Engine& engine, const std::string& scene, int level, bool levelFile);

}  // namespace app
