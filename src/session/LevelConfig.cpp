/*
 * Turns a level index, or the override's file, into a level in the scene. Instantiate looks at the
 * override first, then reads the level list on first use and hands the entry's path to the level
 * loader. The reason for a failure is kept in `error`.
 */
#include "session/LevelConfig.h"
#include "session/LevelOverride.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Engine.h"
#include "session/LevelList.h"
#include "session/LevelLoader.h"

bool LevelConfig::Load(engine::Engine& engine) {
    // Set before the read, so a list that failed is not read again; later calls go on to the index
    // check with lstAllLevel empty.
    loaded = true;
    std::vector<engine::PrefabError> errors;
    auto list = session::LevelList::Load(engine, &errors);
    if (!list) {
        error = errors.empty() ? "the level list does not load" : errors.front().describe();
        return false;
    }
    lstAllLevel = list->files();
    return true;
}

engine::GameObject* LevelConfig::InstantiateOverride(engine::Engine& engine, std::string* error) {
    std::vector<engine::PrefabError> errors;
    // The loaders log their own errors; the first one is kept as the reason.
    auto kept = [&](engine::GameObject* root) {
        if (!root && error) *error = errors.empty() ? "the level did not load" : errors.front().describe();
        return root;
    };
    std::error_code ec;
    // A path that is a file on disk is read directly; anything else is looked up among the
    // resources. The error code keeps this test from throwing.
    if (!std::filesystem::is_regular_file(LevelOverride::state().file, ec))
        return kept(session::loadLevelFile(engine, LevelOverride::state().file, &errors));
    std::ifstream in(LevelOverride::state().file, std::ios::binary);
    if (!in) {
        std::string why = "cannot read the level file \"" + LevelOverride::state().file + "\"";
        engine.log().error(why);
        if (error) *error = why;
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return kept(session::loadLevelText(engine, text.str(), LevelOverride::state().file, &errors));
}

engine::GameObject* LevelConfig::Instantiate(engine::Engine& engine, int levelIndex) {
    error.clear();
    // The override wins over the index, which is then not even range-checked, and the level list
    // is not needed.
    if (!LevelOverride::state().file.empty()) return InstantiateOverride(engine, &error);
    if (!loaded && !Load(engine)) return nullptr;
    // The negative test comes first because the cast would turn -1 into a huge index.
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= lstAllLevel.size()) {
        error = "no level template for level index " + std::to_string(levelIndex) + " (the level list holds " +
                std::to_string(lstAllLevel.size()) + ")";
        engine.log().error(error);
        return nullptr;
    }
    std::vector<engine::PrefabError> errors;
    engine::GameObject* root = session::loadLevelFile(engine, lstAllLevel[static_cast<std::size_t>(levelIndex)], &errors);
    if (!root) error = errors.empty() ? "the level did not load" : errors.front().describe();
    return root;
}
