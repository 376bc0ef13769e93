#pragma once
#include "characters/EnemyBase.h"

// An archer: stays where it stands and shoots arrows along the side it sees the hero on.
class EnemyRange : public EnemyBase {
public:
    void Start() override;

    static void Register(engine::ComponentRegistry& r);
};
