#pragma once
#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}
class Unit;

// On a lava unit's touch collider: names the lava unit that water hardens when it meets this collider.
class ChildUnit : public engine::Component {
public:
    Unit* myUnit = nullptr;  // defaults to the unit above this object

    void Awake() override;
    static void Register(engine::ComponentRegistry& r);
};
