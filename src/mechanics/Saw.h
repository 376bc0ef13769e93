#pragma once
#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

// A spinning blade: kills the hero whose body enters it, unless the level is already won.
class Saw : public engine::Component {
public:
    float RotationSpeed = 36.f;  // in tens of degrees per second: 36 turns once a second

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::ComponentRegistry& r);
};
