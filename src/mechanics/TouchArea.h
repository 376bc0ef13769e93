#pragma once
#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

// Gives a solid object a trigger area of its own shape, a margin larger, on a child that carries the
// object's name and tag: things without trigger areas of their own (fluid units) then feel the
// object through it. Made when it wakes, from the object's first box or circle collider.
class TouchArea : public engine::Component {
public:
    float margin = 0.03f;  // world units beyond the solid shape
    int layer = -1;        // of the trigger area; -1: the object's own

    engine::GameObject* area() const { return area_; }

    void Awake() override;
    static void Register(engine::ComponentRegistry& r);

private:
    engine::GameObject* area_ = nullptr;
};
