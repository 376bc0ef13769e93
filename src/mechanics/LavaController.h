#pragma once
#include "mechanics/Unit.h"

// A lava unit: hardens on a stone of the level and kills the hero while still fluid. Water hardens
// it through the unit's touch collider (see ChildUnit).
class LavaController : public Unit {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::ComponentRegistry& r);
};
