#pragma once
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Vec2.h"

class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Pins the Rigidbody2D of its object to another body, or to the world when connectedBody is null,
// letting it turn about the anchor. Disabling the component removes the joint; enabling makes it again.
// When either body goes away, so does the joint, until a new connected body is set.
class HingeJoint2D : public Component {
public:
    ~HingeJoint2D() override;

    Rigidbody2D* connectedBody() const { return connected_; }
    void setConnectedBody(Rigidbody2D* body);
    Vec2 anchor() const { return anchor_; }  // in the object's local space
    void setAnchor(Vec2 local);
    // In the connected object's local space, or in world space without a connected body.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void setConnectedAnchor(Vec2 p);
    // On (the default): the connected anchor is put where the anchor is when the joint is made.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  // between the two bodies
    bool useLimits = false;
    float lowerAngle = 0.f;  // degrees
    float upperAngle = 0.f;
    bool useMotor = false;
    float motorSpeed = 0.f;  // degrees per second
    float maxMotorTorque = 10000.f;

    bool isJoined() const { return joint_ != nullptr; }
    float jointAngle() const;  // degrees, connected relative to own

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Register(ComponentRegistry& r);

private:
    friend class PhysicsWorld;
    void tryCreate();  // waits quietly until both bodies exist
    void destroyJoint();
    void bodyGone(const Rigidbody2D& rb);
    void remake();

    Rigidbody2D* connected_ = nullptr;
    Vec2 anchor_{};
    Vec2 connectedAnchor_{};
    PhysicsWorld* world_ = nullptr;
    b2Joint* joint_ = nullptr;  // owned by the Box2D world
    bool live_ = false;
    bool broken_ = false;  // a body went away
    bool errorReported_ = false;
};

}  // namespace engine
