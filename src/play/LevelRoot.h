#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// The root of the level in play as its pieces see it: what the level asks for, its target, and
// the lists of key pins and enemies that the pins and the enemies keep up to date as it plays out.
// The level's template root (in the session) is the one that ends the level.
class LevelRoot {
public:
    enum class QUEST_TYPE { NONE = 0, COLLECT = 1, KILL = 2, SAVE_HOSTAGE = 3, OPEN_CHEST = 4, ALL = 5 };
    enum class SPAWNTYPE { WATER = 0, LAVA = 1, STONE = 2, GEMS = 3, GAS = 4 };

    virtual ~LevelRoot() = default;

    QUEST_TYPE questType = QUEST_TYPE::NONE;
    // The targets, pins and enemies are objects of the level's own template copy, destroyed with it,
    // so they stay plain pointers; a dead hostage or enemy keeps its object.
    engine::GameObject* trHostage = nullptr;
    engine::GameObject* trGems = nullptr;
    engine::GameObject* trTarget = nullptr;
    // Key pins hold the hero back; a pin that is pulled leaves the list.
    std::vector<engine::Component*> lstAllStick;
    // The living enemies; one that dies leaves the list, and the last one gone wins a kill quest.
    std::vector<engine::Component*> lstAllEnemies;

    virtual void OnWin() = 0;
    virtual void OnLose() = 0;

    static const char* questName(QUEST_TYPE q);
    static LevelRoot* Instance() { return engine::service<LevelRoot>(); }
};

template <> struct engine::EnumNames<LevelRoot::QUEST_TYPE> {
    static const std::vector<std::pair<std::string, LevelRoot::QUEST_TYPE>>& list();
};
template <> struct engine::EnumNames<LevelRoot::SPAWNTYPE> {
    static const std::vector<std::pair<std::string, LevelRoot::SPAWNTYPE>>& list();
};
