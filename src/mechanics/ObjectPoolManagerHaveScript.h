#pragma once
#include "platform/Engine.h"
#include <string>
#include <vector>

#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

class ObjectPoolerHaveScript;

// The unit pool of the whole run (stones made in advance), kept across scene loads like the
// effect pools; a second manager removes itself.
class ObjectPoolManagerHaveScript : public engine::Component {
public:
    // The one of the running engine (a service it hands out); nullptr when there is none.
    static ObjectPoolManagerHaveScript* Instance() { return engine::service<ObjectPoolManagerHaveScript>(); }

    ObjectPoolerHaveScript* stonePooler = nullptr;
    std::string stonePrefab = "StoneUnit";  // the stone unit template (a name under prefabs/)
    std::vector<ObjectPoolerHaveScript*> AllPool;
    engine::GameObject* go = nullptr;

    static constexpr int kStoneCount = 150;

    void ClearAllPool();

    void Awake() override;
    void OnDestroy() override;

    static void Register(engine::ComponentRegistry& r);
};
