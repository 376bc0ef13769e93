#include "mechanics/RegisterMechanics.h"

#include "characters/HeadPlayer.h"
#include "characters/PlayerManager.h"
#include "characters/Sword.h"
#include "mechanics/CamFollow.h"
#include "mechanics/Chest.h"
#include "mechanics/DetectHearts.h"
#include "mechanics/Gems.h"
#include "mechanics/ObjectPoolManagerHaveScript.h"
#include "mechanics/ObjectPoolerManager.h"
#include "mechanics/PooledEffect.h"
#include "mechanics/RopeManager.h"
#include "mechanics/RopeNode.h"
#include "mechanics/Saw.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

void registerMechanics(engine::ComponentRegistry& registry) {
    CamFollow::Register(registry);
    ObjectPoolerManager::Register(registry);
    PooledEffect::Register(registry);
    Chest::Register(registry);
    Saw::Register(registry);
    RopeManager::Register(registry);
    RopeNode::Register(registry);
    DetectHearts::Register(registry);
    Gems::Register(registry);
    ObjectPoolManagerHaveScript::Register(registry);
    PlayerManager::Register(registry);
    Sword::Register(registry);
    HeadPlayer::Register(registry);
}

void addMechanicsReports(engine::Engine& engine, const ReportAdder& add) {
    (void)engine;
    (void)add;
    add("chest", [&engine] { return Chest::report(engine); });
    add("ropes", [&engine] { return RopeManager::report(engine); });
}
