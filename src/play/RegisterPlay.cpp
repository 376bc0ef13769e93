/*
 * Passes the registry to each component's own Register, which adds its name and fields.
 */
#include "play/RegisterPlay.h"

#include "platform/ComponentRegistry.h"
#include "play/ObjectPoolerManager.h"
#include "play/PooledEffect.h"

void registerPlay(engine::ComponentRegistry& registry) {
    ObjectPoolerManager::Register(registry);
    PooledEffect::Register(registry);
}
