#pragma once
#include <vector>

#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

// Pairs of physics layers that never meet, authored with the pieces that use those layers, so
// that the physics world makes no contacts that no rule needs. Applied when it wakes.
class LayerCollisionMatrix : public engine::Component {
public:
    std::vector<std::vector<int>> ignore;  // [layerA, layerB] pairs

    void Awake() override;
    static void Register(engine::ComponentRegistry& r);
};
