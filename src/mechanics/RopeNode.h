#pragma once
#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;
}  // namespace engine

// One segment of a rope that a swipe can cut (its object is tagged "Rope", on the rope layer).
// Cutting goes through RopeManager::UnUseRope, which switches the hinge off and hides the rope.
class RopeNode : public engine::Component {
public:
    engine::Rigidbody2D* _rig = nullptr;
    engine::HingeJoint2D* hingeJoin2D = nullptr;  // holds this segment to the next one
    int ropeIndex = 0;                            // which rope of the level it belongs to
    engine::GameObject* gRopeParent = nullptr;    // its children are the rope's visible segments

    // True once the rope this node belongs to has been cut (the hinge is off).
    bool cut() const;

    // Unset parts are its own body and hinge, and its parent as the rope.
    void Awake() override;

    static void Register(engine::ComponentRegistry& r);
};
