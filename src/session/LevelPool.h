#pragma once
#include <vector>

#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

// The objects a level loaded by path made, so that they can all go with it.
class LevelPool : public engine::Component {
public:
    static LevelPool* _instance;
    std::vector<engine::GameObject*> pooledObjects;

    void Awake() override { _instance = this; }
    void OnDestroy() override;

    void AddObject(engine::GameObject& object) { pooledObjects.push_back(&object); }
    void CleanAlllObjects();

    static void Register(engine::ComponentRegistry& r);
};
