/*
 * Fills in whichever of the segment's body, hinge and rope parent the level data left unset, and
 * reads the cut state straight from the hinge, so there is no second flag to keep in step.
 */
#include "mechanics/RopeNode.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/HingeJoint2D.h"
#include "platform/Rigidbody2D.h"

void RopeNode::Awake() {
    if (!_rig) _rig = GetComponent<engine::Rigidbody2D>();
    if (!hingeJoin2D) hingeJoin2D = GetComponent<engine::HingeJoint2D>();
    if (!gRopeParent) gRopeParent = gameObject().parent();
}

// A segment without a hinge never counts as cut.
bool RopeNode::cut() const { return hingeJoin2D && !hingeJoin2D->enabled(); }

void RopeNode::Register(engine::ComponentRegistry& r) {
    r.add<RopeNode>("RopeNode")
        .component("_rig", &RopeNode::_rig)
        .component("hingeJoin2D", &RopeNode::hingeJoin2D)
        .field("ropeIndex", &RopeNode::ropeIndex)
        .object("gRopeParent", &RopeNode::gRopeParent);
}
