/*
 * Builds one pool of stone units under its own object on waking, and can switch all pooled units
 * off at once.
 */
#include "mechanics/ObjectPoolManagerHaveScript.h"
#include "play/Singletons.h"

#include "mechanics/ObjectPoolerHaveScript.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"


void ObjectPoolManagerHaveScript::Awake() {
    if (!play::claimLongLived(*this)) return;
    if (stonePooler) return;
    go = &engine().CreateObject("stonePooler", &gameObject());
    auto& pool = go->AddComponent<ObjectPoolerHaveScript>();
    // The template must be set before InitializeUnit, which makes its 150 copies from it.
    if (!stonePrefab.empty()) pool.unitPooledObject = engine::Prefab::Load(engine(), stonePrefab);
    pool.InitializeUnit(kStoneCount);
    stonePooler = &pool;
    AllPool.push_back(&pool);
}

// Nothing is destroyed: a unit switched off here is one that GetUnitPooledObject can hand out
// again.
void ObjectPoolManagerHaveScript::ClearAllPool() {
    for (ObjectPoolerHaveScript* pool : AllPool)
        for (engine::GameObject* child : pool->gameObject().children()) child->setActive(false);
}

void ObjectPoolManagerHaveScript::OnDestroy() {
    play::releaseSceneBound(*this);
}

void ObjectPoolManagerHaveScript::Register(engine::ComponentRegistry& r) {
    r.add<ObjectPoolManagerHaveScript>("ObjectPoolManagerHaveScript")
        .field("stonePrefab", &ObjectPoolManagerHaveScript::stonePrefab);
}
