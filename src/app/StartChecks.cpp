/*
 * Checks the assets folder and the level number, printing the reason to standard error when one is
 * refused. Both checks return 0 to go on and 2 for bad input; the level check also returns 1 when
 * the level list cannot be loaded.
 */
#include "app/StartChecks.h"

#include <cstdio>

#include "app/InQuotes.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "session/LevelList.h"
#include "session/LevelManager.h"
#include "play/Utils.h"

namespace app {

namespace fs = std::filesystem;

int checkAssetsFolder(const fs::path& dir) {
    // With an error code passed in, a path that cannot be examined counts as no folder instead of
    // throwing.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::fprintf(stderr, "brasquel: --assets %s is not a folder\n", inQuotes(dir.string()).c_str());
        return 2;
    }
    // One of these folders is enough, so a partial set of assets passes.
    for (const char* folder : {"levels", "prefabs", "art", "sounds", "skeletons", "fonts"})
        if (fs::is_directory(dir / folder, ec)) return 0;
    std::fprintf(stderr,
                 "brasquel: --assets %s holds no assets (none of levels/, prefabs/, art/, sounds/, skeletons/, "
                 "fonts/)\n",
                 inQuotes(dir.string()).c_str());
    return 2;
}

int checkLevelNumber(engine::Engine& engine, const std::string& scene, int level, bool levelFile) {
    // This scene is checked by its own map path, before and regardless of `levelFile`.
    if (scene == "BonusLevel") {
        std::string path = LevelManager::LevelPath(level);
        if (engine.resources().find(path, {".tmj"})) return 0;
        std::fprintf(stderr, "brasquel: --level %d: no force-driven level %d (\"%s\" is not under the assets)\n",
                     level, level, path.c_str());
        return 2;
    }
    if (levelFile) {
        // The map comes from a file here, so the number is held against the game's fixed count and
        // the level list is not loaded.
        if (level <= Utils::LEVEL_NUMBERS) return 0;
        std::fprintf(stderr, "brasquel: --level %d: no such level, the game has levels 1 to %d\n", level,
                     Utils::LEVEL_NUMBERS);
        return 2;
    }
    // An unreadable list has been logged already; it is the assets that are at fault, not the number.
    auto list = session::LevelList::Load(engine);
    if (!list) return 1;
    // Numbers start at 1, so the list's size is itself valid: with 30 entries, 30 passes and 31
    // returns 2.
    if (static_cast<std::size_t>(level) <= list->size()) return 0;
    std::fprintf(stderr, "brasquel: --level %d: no such level, the level list holds levels 1 to %zu\n", level,
                 list->size());
    return 2;
}

}  // namespace app
