/*
 * Ties a collider component to Box2D fixtures. While live, it attaches to the body of the
 * Rigidbody2D that GetComponentInParent finds or, without one, to a static body acquired from the
 * physics world; it then computes its frame, and the subclass's buildShapes adds fixtures through
 * addFixture. Shape and transform changes destroy and rebuild the fixtures, while trigger, layer,
 * density and material are written onto the existing ones. Awake must come first, since attach
 * does nothing until world_ is set.
 */
#include "platform/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>

#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"

namespace engine {

namespace {

// Box2D takes a body's inertia about its centre as the inertia about its origin less mass times the
// squared distance, in float, and asserts it stays above nothing. A shape tiny beside its distance
// from the origin, or too big for a float, makes that cancel. Its mass data is added up as Box2D will,
// with room for the rounding of a different order.
bool inertiaHolds(const b2Body& body, const b2Shape& shape, float density) {
    float mass = 0, inertia = 0;
    // Holds the sum of mass times centre until it is divided by the total mass below. The inertias
    // are about the body's origin, as ComputeMass gives them.
    b2Vec2 centre(0, 0);
    auto add = [&](const b2MassData& md) {
        mass += md.mass;
        centre += md.mass * md.center;
        inertia += md.I;
    };
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() == 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        add(md);
    }
    b2MassData md;
    shape.ComputeMass(&md, density);
    add(md);
    if (!std::isfinite(mass) || !std::isfinite(inertia) || !std::isfinite(centre.x) || !std::isfinite(centre.y))
        return false;
    if (mass > 0) centre *= 1.f / mass;
    else mass = 1;
    // Without inertia there is nothing to cancel, so a massless shape passes.
    if (!(inertia > 0)) return true;
    float aboutCentre = inertia - mass * b2Dot(centre, centre);
    // A disc of radius 0.1 has 0.005 per unit of mass about its own centre. At distance 10 that is
    // about 5e-5 of the total and passes; at distance 100 it is 5e-7 and is refused.
    return aboutCentre > inertia * 1e-5f;
}
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}

Vec2 Collider2D::Frame::toBody(Vec2 local) const {
    // The offset is added before scaling, then the point is turned and moved. With offset (1, 0),
    // scale 2 and a quarter turn, the local origin lands at (0, 2) plus the translation.
    Vec2 s{(local.x + offset.x) * scale.x, (local.y + offset.y) * scale.y};
    float c = std::cos(angle), n = std::sin(angle);
    return {s.x * c - s.y * n + translation.x, s.x * n + s.y * c + translation.y};
}

bool Collider2D::Frame::near(const Frame& o) const {
    // The tolerance is 1e-5 for values up to 1 and grows in proportion above that, to 0.001 at
    // 100, so rounding in the transform does not count as a change.
    auto close = [](float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.f, std::fabs(a)); };
    return close(scale.x, o.scale.x) && close(scale.y, o.scale.y) && close(offset.x, o.offset.x) &&
           close(offset.y, o.offset.y) && close(translation.x, o.translation.x) &&
           close(translation.y, o.translation.y) && close(angle, o.angle);
}

Collider2D::~Collider2D() { release(); }

void Collider2D::Awake() {
    world_ = &engine().physics();
    id_ = world_->addCollider(*this);
    layer_ = gameObject().layer();
    world_->linkCollider(*this);
}

void Collider2D::OnEnable() {
    // Set before attach, which refuses a collider that is not live.
    live_ = true;
    attach();
}

void Collider2D::OnDisable() {
    live_ = false;
    detach();
}

void Collider2D::OnDestroy() { release(); }

// Reached from both OnDestroy and the destructor; the second call finds no body and no world and
// does nothing. The detach has to come while world_ is still set, because a static body is handed
// back through it.
void Collider2D::release() {
    live_ = false;
    detach();
    if (!world_) return;
    world_->unlinkCollider(*this);
    world_->removeCollider(*this);
    world_ = nullptr;
}

GameObject& Collider2D::bodyObject() const { return rigidbody_ ? rigidbody_->gameObject() : gameObject(); }

void Collider2D::attach() {
    if (!world_ || !live_ || body_) return;
    Rigidbody2D* rb = gameObject().GetComponentInParent<Rigidbody2D>();
    if (rb) {
        if (!rb->body_) return;  // it joins when that body is made
        body_ = rb->body_;
        rigidbody_ = rb;
        rb->colliders_.push_back(this);
    } else {
        body_ = world_->acquireStaticBody(gameObject());
        onStaticBody_ = true;
    }
    // Needs rigidbody_ to be settled already, because the frame is relative to the object that
    // owns the body.
    frame_ = computeFrame();
    buildShapes(frame_);
}

void Collider2D::destroyFixtures() {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
}

void Collider2D::detach() {
    if (!body_) return;
    // Fixtures go first, while body_ still points at the body that owns them.
    destroyFixtures();
    if (rigidbody_) std::erase(rigidbody_->colliders_, this);
    if (onStaticBody_) world_->releaseStaticBody(gameObject());
    body_ = nullptr;
    rigidbody_ = nullptr;
    onStaticBody_ = false;
}

Collider2D::Frame Collider2D::computeFrame() const {
    Frame f;
    Vec2 s = gameObject().lossyScale();
    // A mirrored object keeps a positive size: scale -2 counts as 2, for the offset as well.
    f.scale = {std::fabs(s.x), std::fabs(s.y)};
    f.offset = offset_;
    const GameObject& owner = bodyObject();
    // Only a collider on another object than its body's needs a shift and a turn. With the owner
    // at 30 degrees and this object at 75, the angle is 45 degrees, about 0.785 radians.
    if (&owner != &gameObject()) {
        float ownerRot = owner.rotation();
        f.translation = (gameObject().position() - owner.position()).rotated(-ownerRot);
        f.angle = (gameObject().rotation() - ownerRot) * kDegToRad;
    }
    return f;
}

void Collider2D::addFixture(const b2Shape& shape) {
    // The check counts the fixtures already on the body, including those of other colliders. Zero
    // density skips it, as such a shape adds no mass.
    if (density_ > 0 && !inertiaHolds(*body_, shape, density_)) {
        shapeError("the shape is too small for its distance from its body's origin (or too big), so the body "
                   "would have no inertia; it is left out");
        return;
    }
    b2FixtureDef d;
    d.shape = &shape;
    d.density = density_;
    PhysicsMaterial2D m = material();
    d.friction = m.friction;
    d.restitution = m.bounciness;
    d.isSensor = isTrigger_;
    // The fixture carries this collider's address, so it must not outlive the collider; the
    // destructor's release sees to that.
    d.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // The group index carries the layer's value, and layerChanged has to write the same field.
    d.filter.groupIndex = filterLayer();
    fixtures_.push_back(body_->CreateFixture(&d));
}

// Destroying fixtures also ends their contacts, so touching shapes begin contact anew afterwards.
// That is why transformChanged first checks that the frame really differs.
void Collider2D::shapeChanged() {
    if (!body_) return;
    destroyFixtures();
    frame_ = computeFrame();
    buildShapes(frame_);
}

void Collider2D::shapeError(const std::string& what) {
    // A faulty shape may be rebuilt many times, so only the first problem is logged.
    if (errorReported_) return;
    errorReported_ = true;
    engine().log().error("collider on \"" + gameObject().name + "\": " + what);
}

void Collider2D::transformChanged() {
    if (!body_) return;
    if (!computeFrame().near(frame_)) shapeChanged();
}

void Collider2D::layerChanged() {
    layer_ = gameObject().layer();
    for (b2Fixture* f : fixtures_) {
        b2Filter filter = f->GetFilterData();
        filter.groupIndex = filterLayer();
        f->SetFilterData(filter);    // refilters the fixture's contacts
        f->GetBody()->SetAwake(true);  // a sleeping body must see the change too
    }
}

void Collider2D::setIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

void Collider2D::setOffset(Vec2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setDensity(float density) {
    if (density < 0.f) {
        engine().log().error("collider on \"" + gameObject().name + "\": density must not be negative");
        return;
    }
    density_ = density;
    for (b2Fixture* f : fixtures_) f->SetDensity(density);
    // SetDensity alone leaves the body's mass as it was.
    if (body_) body_->ResetMassData();
}

// The collider's own material wins, then the rigidbody's, then the defaults.
PhysicsMaterial2D Collider2D::material() const {
    if (material_) return *material_;
    if (rigidbody_ && rigidbody_->sharedMaterial()) return *rigidbody_->sharedMaterial();
    return {};
}

void Collider2D::setSharedMaterial(PhysicsMaterial2D material) {
    material_ = material;
    applyMaterial();
}

void Collider2D::clearSharedMaterial() {
    material_.reset();
    applyMaterial();
}

// Contacts mix the two materials when they begin; those already touching take the new one at once.
void Collider2D::applyMaterial() {
    if (!body_) return;
    PhysicsMaterial2D m = material();
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(m.friction);
        f->SetRestitution(m.bounciness);
    }
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // The body may carry fixtures of other colliders, whose contacts are left alone.
        bool ours = std::find(fixtures_.begin(), fixtures_.end(), c->GetFixtureA()) != fixtures_.end() ||
                    std::find(fixtures_.begin(), fixtures_.end(), c->GetFixtureB()) != fixtures_.end();
        if (!ours) continue;
        c->ResetFriction();
        c->ResetRestitution();
    }
}

Rect Collider2D::bounds() const {
    // Without fixtures, as when disabled, the result is an empty rectangle at the object's
    // position.
    if (fixtures_.empty()) {
        Vec2 p = gameObject().position();
        return {p.x, p.y, 0.f, 0.f};
    }
    // Inverted infinities let the first box replace all four: corners (1, 2) and (4, 6) give x 1,
    // y 2, width 3 and height 4.
    float lx = INFINITY, ly = INFINITY, ux = -INFINITY, uy = -INFINITY;
    for (b2Fixture* f : fixtures_) {
        const b2Shape* s = f->GetShape();
        for (int i = 0; i < s->GetChildCount(); ++i) {
            b2AABB a;
            s->ComputeAABB(&a, body_->GetTransform(), i);
            lx = std::min(lx, a.lowerBound.x);
            ly = std::min(ly, a.lowerBound.y);
            ux = std::max(ux, a.upperBound.x);
            uy = std::max(uy, a.upperBound.y);
        }
    }
    return {lx, ly, ux - lx, uy - ly};
}

// Triggers count too, but a detached collider has no fixtures and contains no point.
bool Collider2D::OverlapPoint(Vec2 p) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({p.x, p.y})) return true;
    return false;
}

}  // namespace engine
