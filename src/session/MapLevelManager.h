#pragma once
#include "platform/Engine.h"
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

class StickBarrier;
class EnemyBase;

// The root of a level: what the level asks for, its target, and the lists of key pins and
// enemies that the pins and the enemies keep up to date as the level plays out.
class MapLevelManager : public engine::Component {
public:
    enum class QUEST_TYPE { NONE = 0, COLLECT = 1, KILL = 2, SAVE_HOSTAGE = 3, OPEN_CHEST = 4, ALL = 5 };
    enum class SPAWNTYPE { WATER = 0, LAVA = 1, STONE = 2, GEMS = 3, GAS = 4 };

    // The one of the running engine (a service it hands out); nullptr when there is none.
    static MapLevelManager* Instance() { return engine::service<MapLevelManager>(); }

    QUEST_TYPE questType = QUEST_TYPE::NONE;
    // The targets, pins and enemies are objects of the level's own template copy, destroyed with it,
    // so they stay plain pointers; a dead hostage or enemy keeps its object.
    engine::GameObject* trHostage = nullptr;
    engine::GameObject* trGems = nullptr;
    engine::GameObject* trTarget = nullptr;
    // Key pins hold the hero back; a pin that is pulled leaves the list.
    std::vector<StickBarrier*> lstAllStick;
    std::vector<EnemyBase*> lstAllEnemies;
    bool loadListStick = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnWin();
    void OnLose();
    void OnClearMap() {}

    static const char* questName(QUEST_TYPE q);
    static void Register(engine::ComponentRegistry& r);
};

template <> struct engine::EnumNames<MapLevelManager::QUEST_TYPE> {
    static const std::vector<std::pair<std::string, MapLevelManager::QUEST_TYPE>>& list();
};
template <> struct engine::EnumNames<MapLevelManager::SPAWNTYPE> {
    static const std::vector<std::pair<std::string, MapLevelManager::SPAWNTYPE>>& list();
};
