#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "play/Singletons.h"

namespace engine {
class ComponentRegistry;
}

// The objects a level loaded by path made, so that they can all go with it.
class LevelPool : public engine::Component {
public:
    static LevelPool* _instance() { return engine::service<LevelPool>(); }  // the running engine's
    std::vector<engine::GameObject*> pooledObjects;

    void Awake() override { play::claimSceneBound(*this); }
    void OnDestroy() override;

    void AddObject(engine::GameObject& object) { pooledObjects.push_back(&object); }
    void CleanAlllObjects();

    static void Register(engine::ComponentRegistry& r);
};
