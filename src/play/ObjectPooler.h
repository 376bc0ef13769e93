#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Prefab.h"

namespace engine {
class GameObject;
}

// One pool of short-lived objects made in advance, so that play only flips an object's active
// state and position. An object is in use while it is active; deactivating it returns it.
// The pooled objects live under `Parent` (the pool's own object when not set), which must outlive the pool.
class ObjectPooler : public engine::Component {
public:
    engine::GameObject* Parent = nullptr;
    std::optional<engine::Prefab> PooledObject;  // without one, empty objects "<pool> PooledObject"
    std::vector<engine::GameObject*> PooledObjects;
    std::vector<std::string> componentsToAdd;  // registered component type names added to each new object

    // A fresh list of `length` new inactive objects.
    void Initialize(int length);
    void Initialize(int length, std::vector<std::string> components);

    // The first inactive object in list order, or a new one when all are in use (the pool grows by one).
    // The caller places and activates it.
    engine::GameObject* GetPooledObject();
    void DisableAllObject();
    bool CheckPoolerObjectActive() const;

protected:
    engine::GameObject* CreateObjectInPool();
};
