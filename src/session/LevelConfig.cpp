#include "session/LevelConfig.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Engine.h"
#include "session/LevelList.h"
#include "session/LevelLoader.h"

bool LevelConfig::Load(engine::Engine& engine) {
    loaded = true;
    auto list = session::LevelList::Load(engine);
    if (!list) return false;
    lstAllLevel = list->files();
    return true;
}

engine::GameObject* LevelConfig::InstantiateOverride(engine::Engine& engine) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(levelFileOverride, ec))
        return session::loadLevelFile(engine, levelFileOverride);
    std::ifstream in(levelFileOverride, std::ios::binary);
    if (!in) {
        engine.log().error("cannot read the level file \"" + levelFileOverride + "\"");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return session::loadLevelText(engine, text.str(), levelFileOverride);
}

engine::GameObject* LevelConfig::Instantiate(engine::Engine& engine, int levelIndex) {
    if (!levelFileOverride.empty()) return InstantiateOverride(engine);
    if (!loaded) Load(engine);
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= lstAllLevel.size()) {
        engine.log().error("no level template for level index " + std::to_string(levelIndex) + " (the level list holds " +
                           std::to_string(lstAllLevel.size()) + ")");
        return nullptr;
    }
    return session::loadLevelFile(engine, lstAllLevel[static_cast<std::size_t>(levelIndex)]);
}
