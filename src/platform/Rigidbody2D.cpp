/*
 * Ties a game object to a Box2D body. Settings live in fields, so they can be set before Awake
 * builds the body from them; afterwards the setters change both the field and the body. Angles are
 * in degrees here and in radians in Box2D. Box2D has neither a "move to this point" nor a freeze
 * on one axis, so beforeStep and afterStep add them around a physics step, using moveTarget_,
 * kinematicVelocity_ and frozenAt_. The body takes part only while the component is live and
 * simulated, and release hands its colliders on before it goes.
 */
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/PhysicsFields.h"
#include "platform/PhysicsWorld.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265358979f;

// A value other than Kinematic or Static becomes a dynamic body.
b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
}  // namespace

const std::vector<std::pair<std::string, RigidbodyType2D>>& EnumNames<RigidbodyType2D>::list() {
    static const std::vector<std::pair<std::string, RigidbodyType2D>> names = {
        {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static}};
    return names;
}

const std::vector<std::pair<std::string, RigidbodyConstraints2D>>& EnumNames<RigidbodyConstraints2D>::list() {
    using C = RigidbodyConstraints2D;
    static const std::vector<std::pair<std::string, C>> names = {
        {"None", C::None},           {"FreezePositionX", C::FreezePositionX}, {"FreezePositionY", C::FreezePositionY},
        {"FreezePosition", C::FreezePosition}, {"FreezeRotation", C::FreezeRotation}, {"FreezeAll", C::FreezeAll}};
    return names;
}

Rigidbody2D::~Rigidbody2D() { release(); }

void Rigidbody2D::Awake() {
    world_ = &engine().physics();
    b2BodyDef d;
    d.type = toB2(type_);
    Vec2 p = gameObject().position();
    d.position = {p.x, p.y};
    d.angle = gameObject().rotation() * kDegToRad;
    d.linearVelocity = {velocity_.x, velocity_.y};
    d.angularVelocity = angularVelocity_ * kDegToRad;
    d.gravityScale = gravityScale_;
    d.linearDamping = drag_;
    d.angularDamping = angularDrag_;
    d.fixedRotation = freezeRotation();
    d.enabled = false;  // until OnEnable
    // Lets code that holds only the Box2D body get back to this component.
    d.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_->box2d().CreateBody(&d);
    frozenAt_ = p;
    world_->linkRigidbody(*this);
    if (needsWatching()) world_->watchRigidbody(*this);
    // Colliders that woke first sit on a static body, or on a body further up: they are ours now.
    for (Collider2D* c : gameObject().GetComponentsInChildren<Collider2D>(true)) {
        // The nearest body upwards owns a collider: with a body here and another on a child, the
        // colliders below that child stay with the child's body. Colliders that are not live are
        // left alone.
        if (!c->live_ || c->gameObject().GetComponentInParent<Rigidbody2D>() != this) continue;
        c->detach();
        c->attach();
    }
}

void Rigidbody2D::OnEnable() {
    live_ = true;
    // The object may have been moved while disabled, so the body takes its place before it is
    // switched on; otherwise it would enter the simulation at the old spot.
    teleport();
    applyEnabled();
}

void Rigidbody2D::OnDisable() {
    live_ = false;
    applyEnabled();
}

void Rigidbody2D::OnDestroy() { release(); }

// Runs from both OnDestroy and the destructor; the null body_ makes the second call stop early.
void Rigidbody2D::release() {
    live_ = false;
    if (!body_) return;
    world_->forgetRigidbody(*this);
    // The list moves to a local because it is needed twice: to detach the colliders while the body
    // still exists, since Box2D frees a body's fixtures along with it, and to attach them
    // elsewhere once it is gone.
    std::vector<Collider2D*> mine = std::move(colliders_);
    colliders_.clear();
    for (Collider2D* c : mine) c->detach();
    world_->box2d().DestroyBody(body_);
    body_ = nullptr;
    world_->unlinkRigidbody(*this);
    // The colliders of an object that stays fall back to the next body up, or stand still.
    if (!gameObject().destroyed())
        for (Collider2D* c : mine) c->attach();
}

// Two switches must both be on: simulated_, set by the user, and live_, set by enabling and
// disabling. Changing one therefore never overrides the other.
void Rigidbody2D::applyEnabled() {
    if (body_) body_->SetEnabled(simulated_ && live_);
}

// Puts the body where the game object is.
void Rigidbody2D::teleport() {
    if (!body_) return;
    Vec2 p = gameObject().position();
    body_->SetTransform({p.x, p.y}, gameObject().rotation() * kDegToRad);
    // The held point moves along; with the old one, afterStep would pull a frozen axis back to
    // where it was.
    frozenAt_ = p;
    // SetTransform does not wake a sleeping body by itself.
    body_->SetAwake(true);
}

// True in the two cases where beforeStep and afterStep have something to do: a move is waiting or
// a position is frozen.
bool Rigidbody2D::needsWatching() const {
    return moveTarget_.has_value() || any(constraints_, RigidbodyConstraints2D::FreezePosition);
}

void Rigidbody2D::beforeStep(float dt) {
    if (!body_ || !body_->IsEnabled()) return;
    if (moveTarget_) {
        Vec2 to = *moveTarget_;
        if (type_ == RigidbodyType2D::Kinematic) {
            b2Vec2 v = body_->GetLinearVelocity();
            kinematicVelocity_ = {v.x, v.y};
            b2Vec2 at = body_->GetPosition();
            // A kinematic body travels to the target during the step instead of jumping: from x =
            // 1 to x = 1.5 with dt = 0.02 it gets a velocity of 25. Its own velocity was put aside
            // above, and afterStep gives it back.
            body_->SetLinearVelocity({(to.x - at.x) / dt, (to.y - at.y) / dt});
        } else {
            // Other body types are placed at the target at once. The move is then finished, so the
            // target is cleared here and a frozen axis holds the new place.
            body_->SetTransform({to.x, to.y}, body_->GetAngle());
            body_->SetAwake(true);
            frozenAt_ = to;
            moveTarget_.reset();
        }
    }
    b2Vec2 v = body_->GetLinearVelocity();
    if (any(constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0.f;
    if (any(constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0.f;
    // While a kinematic move is under way its velocity is left whole, so MovePosition also works
    // along a frozen axis.
    if (!moveTarget_) body_->SetLinearVelocity(v);
}

void Rigidbody2D::afterStep() {
    if (!body_ || !body_->IsEnabled()) return;
    // The move is settled before the freeze below: frozenAt_ becomes the point reached, so the
    // body is not pulled back, and the velocity given back then loses its frozen parts.
    if (moveTarget_) {
        body_->SetLinearVelocity({kinematicVelocity_.x, kinematicVelocity_.y});
        b2Vec2 p = body_->GetPosition();
        frozenAt_ = {p.x, p.y};
        moveTarget_.reset();
    }
    bool fx = any(constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool fy = any(constraints_, RigidbodyConstraints2D::FreezePositionY);
    // Contacts can push the body during the step even though beforeStep cleared its velocity, so
    // the frozen coordinate is put back and the speed gained along it dropped. The free axis keeps
    // its result.
    if (fx || fy) {
        b2Vec2 p = body_->GetPosition(), v = body_->GetLinearVelocity();
        b2Vec2 held = p;
        if (fx) {
            held.x = frozenAt_.x;
            v.x = 0.f;
        }
        if (fy) {
            held.y = frozenAt_.y;
            v.y = 0.f;
        }
        body_->SetLinearVelocity(v);
        // The transform is written only if the body really drifted.
        if (held.x != p.x || held.y != p.y) body_->SetTransform(held, body_->GetAngle());
    }
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    type_ = type;
    if (body_) body_->SetType(toB2(type));
}

// False means Dynamic, even for a body that was Static.
void Rigidbody2D::setIsKinematic(bool kinematic) {
    setBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_) return velocity_;
    if (moveTarget_ && type_ == RigidbodyType2D::Kinematic) return kinematicVelocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    // The field keeps the last value set and does not follow the simulation; velocity() reads it
    // only while there is no body.
    velocity_ = v;
    if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    if (freezeRotation()) degreesPerSecond = 0.f;  // Box2D would still turn a fixed-rotation body by it
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // A sleeping body would not feel the new gravity until something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

// Box2D works the mass out from the attached shapes, so it is 0 before there is a body.
float Rigidbody2D::mass() const { return body_ ? body_->GetMass() : 0.f; }

void Rigidbody2D::setConstraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (!body_) return;
    body_->SetFixedRotation(freezeRotation());
    b2Vec2 p = body_->GetPosition();
    // Freezing holds the body where it is now, not where it was when an earlier constraint was
    // set.
    frozenAt_ = {p.x, p.y};
    if (needsWatching()) world_->watchRigidbody(*this);
}

// Changes the rotation bit alone and keeps the position bits, but passes through setConstraints,
// so the held point is taken anew as well.
void Rigidbody2D::setFreezeRotation(bool freeze) {
    unsigned c = unsigned(constraints_) & ~unsigned(RigidbodyConstraints2D::FreezeRotation);
    if (freeze) c |= unsigned(RigidbodyConstraints2D::FreezeRotation);
    setConstraints(RigidbodyConstraints2D(c));
}

void Rigidbody2D::setSharedMaterial(PhysicsMaterial2D material) {
    // The colliders are told at once, as they carry the material into their own shapes.
    material_ = material;
    for (Collider2D* c : colliders_) c->applyMaterial();
}

void Rigidbody2D::clearSharedMaterial() {
    material_.reset();
    for (Collider2D* c : colliders_) c->applyMaterial();
}

void Rigidbody2D::setSimulated(bool on) {
    simulated_ = on;
    applyEnabled();
}

Vec2 Rigidbody2D::position() const {
    if (!body_) return gameObject().position();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vec2 world) { gameObject().setPosition(world); }

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRadToDeg : gameObject().rotation(); }

void Rigidbody2D::setRotation(float worldDegrees) { gameObject().setRotation(worldDegrees); }

// Only notes the target; the body moves in beforeStep. A second call before then replaces the
// first. Without a body the target waits, and Awake asks for the watching.
void Rigidbody2D::MovePosition(Vec2 world) {
    moveTarget_ = world;
    if (body_) world_->watchRigidbody(*this);
}

// An impulse changes the velocity at once by impulse / mass: 4 on a mass of 2 adds 2. A force is
// gathered and acts over the next step. Both wake the body, Box2D ignores them on bodies that are
// not dynamic, and without a body the call is dropped rather than kept.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else body_->ApplyForceToCenter({force.x, force.y}, true);
}

// The point is in world units; a push that does not pass through the centre of mass also turns the
// body.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 p, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse({force.x, force.y}, {p.x, p.y}, true);
    else body_->ApplyForce({force.x, force.y}, {p.x, p.y}, true);
}

// The torque goes to Box2D as it is, with no conversion from degrees.
void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(torque, true);
    else body_->ApplyTorque(torque, true);
}

// Adds the part that comes from turning to the body's linear velocity, so points far from the
// centre of mass move faster on a spinning body.
Vec2 Rigidbody2D::GetPointVelocity(Vec2 p) const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocityFromWorldPoint({p.x, p.y});
    return {v.x, v.y};
}

bool Rigidbody2D::isAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Register(ComponentRegistry& r) {
    auto b = r.add<Rigidbody2D>("Rigidbody2D");
    setterField(b, "bodyType", &Rigidbody2D::setBodyType);
    setterField(b, "isKinematic", &Rigidbody2D::setIsKinematic);
    setterField(b, "velocity", &Rigidbody2D::setVelocity);
    setterField(b, "angularVelocity", &Rigidbody2D::setAngularVelocity);
    setterField(b, "gravityScale", &Rigidbody2D::setGravityScale);
    // The physics takes no negative damping (it would speed a body up without end).
    auto damping = [&b](const char* name, void (Rigidbody2D::*set)(float)) {
        // The setter pointer is captured by value, as damping's parameters are gone once it
        // returns. An empty string means success; a value such as -0.5 gives the message and
        // leaves the setting unchanged, while 0 is accepted.
        b.custom(name, "float", [set](Component& c, const nlohmann::json& j, ComponentRegistry::Context&) {
            float v = 0;
            if (!FieldCodec<float>::read(j, v) || v < 0) return "expected a float of 0 or more, got " + describeValue(j);
            (static_cast<Rigidbody2D&>(c).*set)(v);
            return std::string();
        });
    };
    damping("drag", &Rigidbody2D::setDrag);
    damping("angularDrag", &Rigidbody2D::setAngularDrag);
    setterField(b, "constraints", &Rigidbody2D::setConstraints);
    setterField(b, "freezeRotation", &Rigidbody2D::setFreezeRotation);
    setterField(b, "sharedMaterial", &Rigidbody2D::setSharedMaterial);
    setterField(b, "simulated", &Rigidbody2D::setSimulated);
}

}  // namespace engine
