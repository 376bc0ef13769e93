#include "session/LevelManager.h"
#include "session/LevelOverride.h"

#include <algorithm>

#include "mechanics/WallRenderer.h"
#include "meta/BonusLevels.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "session/Level.h"
#include "session/LevelConfig.h"
#include "session/LevelLoader.h"
#include "session/LevelPool.h"
#include "play/Utils.h"

void LevelManager::Awake() {
    play::claimSceneBound(*this);
    LoadLevel();
}

void LevelManager::OnDestroy() {
    play::releaseSceneBound(*this);
}

bool LevelManager::LoadLevel() {
    // The runner's --level, else the bonus level the grid chose, else the highest level index reached.
    int chosen = BonusLevels::state().selected;
    currentLevel = LevelOverride::state().level.value_or(chosen > 0 ? chosen : Utils::RealLevelIndex());
    error.clear();
    // The runner's --level-file (or a replay's level) names the map, whatever the level number.
    if (!LevelOverride::state().file.empty()) {
        currentLevelObj = LevelConfig::InstantiateOverride(engine(), &error);
        if (!currentLevelObj) return false;
        // A bonus map named by its file ("levels/Level 5.tmj") is that bonus level.
        const std::string prefix = "Level ";
        const std::string& root = currentLevelObj->name;
        if (root.size() > prefix.size() && root.compare(0, prefix.size(), prefix) == 0 &&
            root.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            currentLevel = std::stoi(root.substr(prefix.size()));
    } else {
        std::vector<engine::PrefabError> errors;
        currentLevelObj = session::loadLevelFile(engine(), LevelPath(currentLevel), &errors);
        if (!currentLevelObj) {
            error = errors.empty() ? "the level did not load" : errors.front().describe();
            return false;
        }
    }
    // A level loaded by path is a force-driven one, whose root is a Level.
    if (!currentLevelObj->GetComponent<Level>()) currentLevelObj->AddComponent<Level>();
    int shown = WorldOf(currentLevel);
    engine::GameObject* bgs[] = {bg1, bg2, bg3, bg4};
    for (int i = 0; i < 4; ++i)
        if (bgs[i]) bgs[i]->setActive(i + 1 == shown);
    // The walls are of the same world's stone as the background (a bonus level's world is its own).
    for (auto* wall : currentLevelObj->GetComponentsInChildren<WallRenderer>(true)) wall->stoneWorld = shown;
    return true;
}

int LevelManager::WorldOf(int level) {
    if (level >= 1 && level <= BonusLevels::kCount) return BonusLevels::worldOf(level);
    // Past the bonus levels a number is read as a level number (1 is the first); outside the game
    // it shows the last world.
    return level >= 1 ? std::min(Utils::WorldOf(level - 1), 4) : 4;
}

void LevelManager::CleanLevel() {
    if (currentLevelObj) engine().Destroy(*currentLevelObj);
    currentLevelObj = nullptr;
    if (LevelPool::_instance()) LevelPool::_instance()->CleanAlllObjects();
}

void LevelManager::Register(engine::ComponentRegistry& r) {
    r.add<LevelManager>("LevelManager")
        .object("bg1", &LevelManager::bg1)
        .object("bg2", &LevelManager::bg2)
        .object("bg3", &LevelManager::bg3)
        .object("bg4", &LevelManager::bg4);
}
