/*
 * Keeps a Box2D revolute joint matching the component's state. Awake signs up with the
 * PhysicsWorld, whose step calls tryCreate for each live hinge without a joint, so a joint may
 * appear some steps after OnEnable. The component makes joints in tryCreate and removes them in
 * destroyJoint; a null joint_ means there is none. When Box2D itself destroys the joint along with
 * a body, the world's SayGoodbye callback clears joint_.
 */
#include "platform/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "platform/Engine.h"
#include "platform/PhysicsFields.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}

// Does nothing more after OnDestroy, or after the world went first: both leave world_ null.
HingeJoint2D::~HingeJoint2D() {
    destroyJoint();
    if (world_) world_->removeHinge(*this);
}

void HingeJoint2D::Awake() {
    world_ = &engine().physics();
    world_->addHinge(*this);
}

void HingeJoint2D::OnEnable() {
    live_ = true;
    tryCreate();
}

void HingeJoint2D::OnDisable() {
    live_ = false;
    destroyJoint();
}

void HingeJoint2D::OnDestroy() {
    live_ = false;
    destroyJoint();
    if (world_) world_->removeHinge(*this);
    world_ = nullptr;
}

void HingeJoint2D::setConnectedBody(Rigidbody2D* body) {
    connected_ = body;
    // With no joint, remake returns at once; clearing this lets the next world step make one.
    broken_ = false;
    remake();
}

void HingeJoint2D::setAnchor(Vec2 local) {
    anchor_ = local;
    remake();
}

void HingeJoint2D::setConnectedAnchor(Vec2 p) {
    connectedAnchor_ = p;
    // Left on, tryCreate would overwrite the given point with the anchor's place.
    autoConfigureConnectedAnchor = false;
    remake();
}

// A Box2D joint's bodies and anchors are fixed at creation, so a change needs a new joint.
void HingeJoint2D::remake() {
    if (!joint_) return;
    destroyJoint();
    tryCreate();
}

void HingeJoint2D::tryCreate() {
    if (!world_ || !live_ || joint_ || broken_) return;
    Rigidbody2D* own = gameObject().GetComponent<Rigidbody2D>();
    if (!own) {
        // The world asks again each step; without the flag the same error would be logged every
        // time.
        if (!errorReported_)
            engine().log().error("HingeJoint2D on \"" + gameObject().name + "\" needs a Rigidbody2D on the same object");
        errorReported_ = true;
        return;
    }
    if (own == connected_) {
        if (!errorReported_)
            engine().log().error("HingeJoint2D on \"" + gameObject().name + "\" is connected to its own body");
        errorReported_ = true;
        return;
    }
    b2Body* a = own->body_;
    b2Body* b = connected_ ? connected_->body_ : world_->groundBody();
    if (!a || !b) return;  // a body not awake yet; the world asks again each step
    Vec2 worldA = gameObject().TransformPoint(anchor_);
    Vec2 worldB;
    if (autoConfigureConnectedAnchor) {
        worldB = worldA;
        // Written back so that connectedAnchor() tells the point in use.
        connectedAnchor_ = connected_ ? connected_->gameObject().InverseTransformPoint(worldA) : worldA;
    } else {
        worldB = connected_ ? connected_->gameObject().TransformPoint(connectedAnchor_) : connectedAnchor_;
    }
    b2RevoluteJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = a->GetLocalPoint({worldA.x, worldA.y});
    d.localAnchorB = b->GetLocalPoint({worldB.x, worldB.y});
    // The pose at creation becomes angle zero, for the limits and jointAngle alike. Own at 10
    // degrees and connected at 40 give a reference of 30; turning the connected body to 60 then
    // reads as 20. Remaking the joint sets a new zero.
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    // Settings from here on are copied into the joint; a later write to these fields shows only in
    // the next joint made.
    d.collideConnected = enableCollision;
    d.enableLimit = useLimits;
    d.lowerAngle = lowerAngle * kDegToRad;
    d.upperAngle = upperAngle * kDegToRad;
    d.enableMotor = useMotor;
    d.motorSpeed = motorSpeed * kDegToRad;
    d.maxMotorTorque = maxMotorTorque;
    // SayGoodbye finds the hinge through this pointer.
    d.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    joint_ = world_->box2d().CreateJoint(&d);
    a->SetAwake(true);
}

void HingeJoint2D::destroyJoint() {
    if (!joint_ || !world_) return;
    world_->box2d().DestroyJoint(joint_);
    joint_ = nullptr;
}

// The world calls this on every hinge for a leaving body, so unrelated bodies are sorted out
// first. The joint's own two bodies are compared as well, in case the component lookups no longer
// lead to them.
void HingeJoint2D::bodyGone(const Rigidbody2D& rb) {
    if (&rb != connected_ && &rb != gameObject().GetComponent<Rigidbody2D>() &&
        !(joint_ && (joint_->GetBodyA() == rb.body_ || joint_->GetBodyB() == rb.body_)))
        return;
    destroyJoint();
    if (&rb == connected_) connected_ = nullptr;
    // Stops the retry in each step. Without it, a hinge that lost its connected body would be
    // pinned to the world, since a null connected_ means the ground body.
    broken_ = true;
}

float HingeJoint2D::jointAngle() const {
    // 0 also when there is no joint; isJoined() tells the two apart.
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() / kDegToRad : 0.f;
}

void HingeJoint2D::Register(ComponentRegistry& r) {
    r.add<HingeJoint2D>("HingeJoint2D")
        .component("connectedBody", &HingeJoint2D::connected_)
        .field("anchor", &HingeJoint2D::anchor_)
        .custom("connectedAnchor", "vec2",
                [](Component& c, const nlohmann::json& j, ComponentRegistry::Context&) -> std::string {
                    Vec2 v;
                    if (!FieldCodec<Vec2>::read(j, v)) return "expected vec2, got " + j.dump();
                    // Through the setter, so that authoring a point also turns
                    // autoConfigureConnectedAnchor off.
                    static_cast<HingeJoint2D&>(c).setConnectedAnchor(v);
                    return {};
                })
        .field("autoConfigureConnectedAnchor", &HingeJoint2D::autoConfigureConnectedAnchor)
        .field("enableCollision", &HingeJoint2D::enableCollision)
        .field("useLimits", &HingeJoint2D::useLimits)
        .field("lowerAngle", &HingeJoint2D::lowerAngle)
        .field("upperAngle", &HingeJoint2D::upperAngle)
        .field("useMotor", &HingeJoint2D::useMotor)
        .field("motorSpeed", &HingeJoint2D::motorSpeed)
        .field("maxMotorTorque", &HingeJoint2D::maxMotorTorque)
        .custom("enabled", "bool", [](Component& c, const nlohmann::json& j, ComponentRegistry::Context&) -> std::string {
            bool on = true;
            if (!FieldCodec<bool>::read(j, on)) return "expected bool, got " + j.dump();
            c.setEnabled(on);
            return {};
        });
}

}  // namespace engine
