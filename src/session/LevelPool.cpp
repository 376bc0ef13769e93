/*
 * Destroys the objects gathered in the pool in one sweep, then empties the list so that no stale
 * pointer stays.
 */
#include "session/LevelPool.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

void LevelPool::OnDestroy() {
    play::releaseSceneBound(*this);
}

void LevelPool::CleanAlllObjects() {
    for (engine::GameObject* o : pooledObjects)
        if (o) engine().Destroy(*o);
    pooledObjects.clear();
}

void LevelPool::Register(engine::ComponentRegistry& r) { r.add<LevelPool>("LevelPool"); }
