/*
 * Tries every listed level in turn: each file is loaded into the given engine, files that fail are
 * counted, and the maps in the levels folder are then compared with the list.
 */
#include "session/LevelCheck.h"

#include <cstdio>
#include <filesystem>
#include <set>

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "session/LevelList.h"
#include "session/LevelLoader.h"

namespace session {

int checkLevels(engine::Engine& engine) {
    std::vector<engine::PrefabError> errors;
    auto list = LevelList::Load(engine, &errors);
    if (!list) {
        std::printf("levels: the level list %s cannot be used\n", LevelList::kPath);
        return 1;
    }
    int failed = 0;
    for (auto& file : list->files()) {
        std::size_t before = errors.size();
        if (!loadLevelFile(engine, file, &errors) || errors.size() > before) ++failed;
    }
    // A map left out of the list is never played; say so, since it is easy to forget.
    std::set<std::string> listed(list->files().begin(), list->files().end());
    // With an error code passed in, a folder that cannot be opened gives an empty walk instead of
    // an exception.
    std::error_code ec;
    std::filesystem::path folder = engine.resources().root() / "levels";
    // A set sorts the names, so the notes come in the same order whatever order the folder is
    // walked in.
    std::set<std::string> unlisted;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".tmj" && !listed.count("levels/" + entry.path().filename().string()))
            unlisted.insert(entry.path().filename().string());
    for (auto& name : unlisted) std::fprintf(stderr, "note: levels/%s is not in the level list\n", name.c_str());
    if (failed == 0)
        std::printf("levels: %zu checked, all load\n", list->size());
    else
        std::printf("levels: %zu checked, %d with errors (%zu errors)\n", list->size(), failed, errors.size());
    // Unlisted maps do not count here; they only give a note.
    return failed == 0 ? 0 : 1;
}

}  // namespace session
