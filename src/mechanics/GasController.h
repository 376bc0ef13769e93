#pragma once
#include "mechanics/Unit.h"

// A gas unit: drifts along its heading, turning to a new random heading once a second, and kills the hero.
class GasController : public Unit {
public:
    void OnUpdate(float deltaTime) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::ComponentRegistry& r);
};
