/*
 * Registers the grouping component under its name, without any fields.
 */
#include "characters/EnemyManager.h"

#include "platform/ComponentRegistry.h"

void EnemyManager::Register(engine::ComponentRegistry& r) { r.add<EnemyManager>("EnemyManager"); }
