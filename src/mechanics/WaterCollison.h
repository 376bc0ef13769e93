#pragma once
#include "mechanics/Unit.h"

// A water unit: hardens where it meets lava (and the lava with it) or a stone.
class WaterCollison : public Unit {
public:
    void Awake() override;
    int _ranIndex = 0;  // which rock sound it makes once hardened

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::ComponentRegistry& r);
};
