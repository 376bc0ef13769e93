#pragma once
#include "platform/Engine.h"
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
class Engine;
}

class RopeNode;

// The ropes of a level: one manager per level that has ropes. Turns the finger trail on and
// cuts a rope when the touch input reports a swipe across one of its nodes.
class RopeManager : public engine::Component {
public:
    // The one of the running engine (a service it hands out); nullptr when there is none.
    static RopeManager* Instance() { return engine::service<RopeManager>(); }

    std::vector<RopeNode*> ropeNode;

    // Cuts the rope at that node: its hinge goes off, every child of its gRopeParent is hidden and
    // whatever the rope held falls. Cutting an already cut rope only hides it again.
    void UnUseRope(RopeNode* node);

    void Awake() override;
    void OnDestroy() override;

    // One {"name", "cut"} per rope of the scene (named by its parent), cut or not.
    static nlohmann::json report(engine::Engine& engine);

    static void Register(engine::ComponentRegistry& r);
};
