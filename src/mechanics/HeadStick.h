#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace engine {
class Collider2D;
class ComponentRegistry;
}  // namespace engine

class StickBarrier;

// The sensor at a pin's tip: when it runs into another pin while its own pin moves, the pin
// stops and returns to where it started.
class HeadStick : public engine::Component {
public:
    StickBarrier* stickBarrier = nullptr;
    bool continueDetect = false;  // true: the sensor ignores everything

    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Awake() override;
    void FixedUpdate() override;

    static void Register(engine::ComponentRegistry& r);

private:
    void entered(engine::Collider2D& other);
    // Pins are kinematic, and the physics makes no contacts between two bodies that are not
    // dynamic; so the tip looks for the pins it overlaps itself, once per physics step.
    void probe();
    std::vector<std::uint32_t> overlapping_;  // collider ids found at the last probe
};
