#pragma once
#include "characters/EnemyBase.h"

// A brute: charges in place at what it sees; only an armed hero, a trap or a weight ends it.
class EnemyMonster : public EnemyBase {
public:
    static void Register(engine::ComponentRegistry& r);
};
