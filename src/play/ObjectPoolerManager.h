#pragma once
#include "platform/Engine.h"
#include <string>
#include <vector>

#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

class ObjectPooler;

// The effect pools of the whole run: made when the first scene holding a manager starts, kept
// across scene loads; a manager of a later scene sees one already there and removes itself.
class ObjectPoolerManager : public engine::Component {
public:
    // The one of the running engine (a service it hands out); nullptr when there is none.
    static ObjectPoolerManager* Instance() { return engine::service<ObjectPoolerManager>(); }

    ObjectPooler* effectWaterFirePooler = nullptr;  // hardening puffs
    ObjectPooler* effectDestroyPooler = nullptr;    // gems, chests and enemies destroyed
    ObjectPooler* arrowPooler = nullptr;            // arrows of ranged enemies
    // The templates the pools copy (names under prefabs/); empty makes plain objects.
    std::string effectWaterFirePrefab = "EffectWaterFire";
    std::string effectDestroyPrefab = "EffectDestroy";
    std::string arrowPrefab = "Arrow";
    std::vector<ObjectPooler*> AllPool;
    engine::GameObject* go = nullptr;  // the object made for the last pool

    static constexpr int kWaterFireCount = 30;
    static constexpr int kDestroyCount = 30;
    static constexpr int kArrowCount = 5;

    // Hides every pooled object, e.g. effects still playing when the play scene is left.
    void ClearAllPool();

    void Awake() override;
    void OnDestroy() override;

    static void Register(engine::ComponentRegistry& r);

private:
    ObjectPooler* makePool(const std::string& name, const std::string& prefab, int count);
};
