/*
 * Passes one registry to the Register function of each character component in turn, and separately
 * hands a report two named entries. EnemyBase is not registered here; it is needed only for the
 * enemies' report.
 */
#include "characters/RegisterCharacters.h"

#include "characters/EnemyBase.h"
#include "characters/EnemyManager.h"
#include "characters/EnemyMelee.h"
#include "characters/EnemyMonster.h"
#include "characters/EnemyRange.h"
#include "characters/Goblin.h"
#include "characters/HeadEnemy.h"
#include "characters/HeadPlayer.h"
#include "characters/Hero.h"
#include "characters/HostageManager.h"
#include "characters/PlayerManager.h"
#include "characters/Princess.h"
#include "characters/Sword.h"
#include "characters/Sword1.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

void registerCharacters(engine::ComponentRegistry& registry) {
    PlayerManager::Register(registry);
    HeadPlayer::Register(registry);
    Sword::Register(registry);
    EnemyMelee::Register(registry);
    EnemyRange::Register(registry);
    EnemyMonster::Register(registry);
    HeadEnemy::Register(registry);
    EnemyManager::Register(registry);
    HostageManager::Register(registry);
    Hero::Register(registry);
    Goblin::Register(registry);
    Princess::Register(registry);
    Sword1::Register(registry);
}

void addCharactersReports(engine::Engine& engine, const ReportAdder& add) {
    // Nothing is computed at this point: each report is built when its lambda is called. The
    // lambdas hold the engine by reference, so it must outlive whatever keeps them.
    add("enemies", [&engine] { return EnemyBase::report(engine); });
    add("hostage", [&engine] { return HostageManager::report(engine); });
}
