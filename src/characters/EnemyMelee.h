#pragma once
#include "characters/EnemyBase.h"

// A swordsman: walks up to what it sees and strikes an unarmed hero or the hostage.
class EnemyMelee : public EnemyBase {
public:
    void OnPrepareAttack() override;
    void OnDie_() override;

    static void Register(engine::ComponentRegistry& r);
};
