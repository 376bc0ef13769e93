#pragma once
#include "mechanics/Unit.h"

// The sound sensor of a falling stone: it knocks on whatever it lands on.
class FallingStoneColliderManager : public Unit {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::ComponentRegistry& r);
};
