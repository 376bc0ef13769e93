#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "play/LevelRoot.h"

// The root of a level's template copy: the level's quest, target and lists (see LevelRoot), and
// the end of the level it hands to the session controller.
class MapLevelManager : public engine::Component, public LevelRoot {
public:
    // The one of the running engine (a service it hands out); nullptr when there is none.
    static MapLevelManager* Instance() { return engine::service<MapLevelManager>(); }

    bool loadListStick = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnWin() override;
    void OnLose() override;
    void OnClearMap() {}

    static void Register(engine::ComponentRegistry& r);
};
