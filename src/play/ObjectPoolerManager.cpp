/*
 * Builds three pools as child objects of the manager. Awake first claims the engine-wide place,
 * then makePool creates, fills and records each pool. ClearAllPool later walks that record.
 */
#include "play/ObjectPoolerManager.h"
#include "play/Singletons.h"

#include "play/ObjectPooler.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"


void ObjectPoolerManager::Awake() {
    // A refused copy has already asked for its own object to be destroyed, so it must leave before
    // it makes pools.
    if (!play::claimLongLived(*this)) return;
    if (!effectWaterFirePooler) effectWaterFirePooler = makePool("effectWaterFirePooler", effectWaterFirePrefab, kWaterFireCount);
    if (!effectDestroyPooler) effectDestroyPooler = makePool("effectDestroyPooler", effectDestroyPrefab, kDestroyCount);
    if (!arrowPooler) arrowPooler = makePool("arrowPooler", arrowPrefab, kArrowCount);
}

ObjectPooler* ObjectPoolerManager::makePool(const std::string& name, const std::string& prefab, int count) {
    go = &engine().CreateObject(name, &gameObject());
    auto& pool = go->AddComponent<ObjectPooler>();
    // The template must be set before Initialize, which creates the objects.
    if (!prefab.empty()) pool.PooledObject = engine::Prefab::Load(engine(), prefab);
    pool.Initialize(count);
    AllPool.push_back(&pool);
    return &pool;
}

// Reaches the objects as children of each pool's own object, which holds because makePool leaves
// Parent unset.
void ObjectPoolerManager::ClearAllPool() {
    for (ObjectPooler* pool : AllPool)
        for (engine::GameObject* child : pool->gameObject().children()) child->setActive(false);
}

void ObjectPoolerManager::OnDestroy() {
    play::releaseSceneBound(*this);
}

void ObjectPoolerManager::Register(engine::ComponentRegistry& r) {
    r.add<ObjectPoolerManager>("ObjectPoolerManager")
        .field("effectWaterFirePrefab", &ObjectPoolerManager::effectWaterFirePrefab)
        .field("effectDestroyPrefab", &ObjectPoolerManager::effectDestroyPrefab)
        .field("arrowPrefab", &ObjectPoolerManager::arrowPrefab);
}
