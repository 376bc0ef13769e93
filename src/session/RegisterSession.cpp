/*
 * Passes the registry to the four session component classes in turn, each of which registers
 * itself through its own Register.
 */
#include "session/RegisterSession.h"

#include "platform/ComponentRegistry.h"
#include "session/Level.h"
#include "session/LevelManager.h"
#include "session/LevelPool.h"
#include "session/MapLevelManager.h"

void registerSession(engine::ComponentRegistry& registry) {
    MapLevelManager::Register(registry);
    LevelManager::Register(registry);
    Level::Register(registry);
    LevelPool::Register(registry);
}
