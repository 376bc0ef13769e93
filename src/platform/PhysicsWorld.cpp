#include "platform/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/EdgeCollider2D.h"
#include "platform/Engine.h"
#include "platform/HingeJoint2D.h"
#include "platform/PhysicsWorldMemory.h"
#include "platform/PolygonCollider2D.h"
#include "platform/Rigidbody2D.h"

// Box2D takes all of its memory through these two; they put its chunks side by side.
void* b2Alloc_Default(int32 size) { return engine::PhysicsWorldMemory::allocate(std::size_t(std::max(size, 0))); }
void b2Free_Default(void* mem) { engine::PhysicsWorldMemory::release(mem); }

namespace engine {

namespace {

constexpr float kRadToDeg = 180.f / 3.14159265358979f;
constexpr float kLongestRay = 1e5f;  // stands in for an endless ray
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kThinnest = 0.01f;  // no body is followed along its path for less

// The square box around a circle, for the broad phase's queries.
b2AABB boxAround(b2Vec2 c, float r) {
    b2AABB box;
    box.lowerBound = {c.x - r, c.y - r};
    box.upperBound = {c.x + r, c.y + r};
    return box;
}

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

bool inMask(int mask, int layer) { return (static_cast<unsigned>(mask) >> layer) & 1u; }

}  // namespace

// The box of a static or kinematic solid shape, and its layer.
struct PhysicsWorld::Holder {
    b2AABB box;
    int layer;
};

// A touching pair of colliders, keyed (lower id, higher id).
struct PhysicsWorld::Pair {
    std::uint64_t key = 0;
    std::uint32_t order = 0;  // place in Box2D's contact list, to pick one contact of a pair steadily
    bool sensor = false;
    Collider2D* a = nullptr;  // valid only in the step that found the pair
    Collider2D* b = nullptr;
    b2Contact* contact = nullptr;
};

// A contact call to make: enter, stay or exit of a pair.
struct PhysicsWorld::Event {
    std::uint64_t key = 0;
    std::uint32_t order = 0;  // impacts only: in the order Box2D reported them
    bool sensor = false;
    Collider2D* a = nullptr;  // null for exits: those are looked up by id
    Collider2D* b = nullptr;
    Vec2 point{};
    Vec2 normal{};    // from a towards b
    Vec2 velocity{};  // b's minus a's at the point
};

namespace {

std::uint64_t pairKey(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
}
std::uint32_t lowId(std::uint64_t key) { return std::uint32_t(key >> 32); }
std::uint32_t highId(std::uint64_t key) { return std::uint32_t(key & 0xffffffffu); }

}  // namespace

// Everything Box2D calls back into. None of it changes the world.
struct PhysicsWorld::Callbacks : b2ContactFilter, b2ContactListener, b2DestructionListener {
    PhysicsWorld& world;
    explicit Callbacks(PhysicsWorld& w) : world(w) {}

    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        return world.layersCollide(fa->GetFilterData().groupIndex, fb->GetFilterData().groupIndex);
    }

    // The impact as it was before the solver changed the velocities.
    void BeginContact(b2Contact* contact) override {
        world.touchBegan(contact);
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) return;
        Collider2D* a = colliderOf(fa);
        Collider2D* b = colliderOf(fb);
        Event e;
        e.key = pairKey(a->id_, b->id_);
        e.order = static_cast<std::uint32_t>(world.impacts_.size());
        fill(e, contact, a->id_ > b->id_);
        world.impacts_.push_back(e);
    }

    // Also when the contact is destroyed while touching (a body or fixture removed, a filter changed).
    void EndContact(b2Contact* contact) override { world.touchEnded(contact); }

    void SayGoodbye(b2Joint* joint) override {
        if (auto* h = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) h->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}

    // Point, normal (towards the higher id) and relative velocity of a solid contact.
    static void fill(Event& e, b2Contact* contact, bool swapped) {
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        int n = contact->GetManifold()->pointCount;
        b2Vec2 p = n > 1 ? 0.5f * (m.points[0] + m.points[1]) : m.points[0];
        b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p);
        b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p);
        b2Vec2 normal = swapped ? -m.normal : m.normal;
        b2Vec2 rel = swapped ? va - vb : vb - va;
        e.point = {p.x, p.y};
        e.normal = {normal.x, normal.y};
        e.velocity = {rel.x, rel.y};
    }
};

// What physics keeps on an object: its body, or the static body of its bodiless colliders.
struct PhysicsWorld::ObjectLink : GameObject::PhysicsLink {
    PhysicsWorld& world;
    GameObject& object;
    Rigidbody2D* rigidbody = nullptr;
    std::vector<Collider2D*> colliders;
    b2Body* staticBody = nullptr;
    int staticUsers = 0;

    ObjectLink(PhysicsWorld& w, GameObject& o) : world(w), object(o) {}
    void transformChanged() override { world.objectMoved(*this); }
    void layerChanged() override { world.objectLayerChanged(*this); }
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), callbacks_(std::make_unique<Callbacks>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.f, -9.81f))) {
    collisionMask_.fill(0xffffffffu);
    world_->SetContactFilter(callbacks_.get());
    world_->SetContactListener(callbacks_.get());
    world_->SetDestructionListener(callbacks_.get());
    world_->SetContinuousPhysics(false);
    b2BodyDef d;
    ground_ = world_->CreateBody(&d);
}

PhysicsWorld::~PhysicsWorld() {
    // Components still holding Box2D handles must not free them into a world that is gone.
    for (auto& [id, c] : colliders_) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->rigidbody_ = nullptr;
        c->world_ = nullptr;
    }
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) {
            rb->body_ = nullptr;
            rb->world_ = nullptr;
        }
    for (HingeJoint2D* h : hinges_) {
        h->joint_ = nullptr;
        h->world_ = nullptr;
    }
    for (auto& [id, l] : links_) l->object.setPhysicsLink(nullptr);
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    world_->SetGravity({g.x, g.y});
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

// ---- layers ----

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        engine_.log().error("IgnoreLayerCollision: layers are 0..31, got " + std::to_string(a) + " and " +
                            std::to_string(b));
        return;
    }
    if (ignore == layerCollisionIgnored(a, b)) return;
    if (ignore) {
        collisionMask_[a] &= ~(1u << b);
        collisionMask_[b] &= ~(1u << a);
    } else {
        collisionMask_[a] |= 1u << b;
        collisionMask_[b] |= 1u << a;
    }
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            int l = colliderOf(f)->layer_;
            if (l == a || l == b) refilter(*f);
        }
}

bool PhysicsWorld::layerCollisionIgnored(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !layersCollide(a, b);
}

void PhysicsWorld::refilter(b2Fixture& f) {
    f.Refilter();
    f.GetBody()->SetAwake(true);  // a sleeping body must see the change too
}

// ---- bookkeeping ----

std::uint32_t PhysicsWorld::addCollider(Collider2D& c) {
    std::uint32_t id = nextColliderId_++;
    colliders_.emplace(id, &c);
    return id;
}

void PhysicsWorld::removeCollider(Collider2D& c) { colliders_.erase(c.id_); }

PhysicsWorld::ObjectLink& PhysicsWorld::linkFor(GameObject& o) {
    if (auto* l = o.physicsLink()) return static_cast<ObjectLink&>(*l);
    auto link = std::make_unique<ObjectLink>(*this, o);
    ObjectLink& ref = *link;
    links_.emplace(o.id(), std::move(link));
    o.setPhysicsLink(&ref);
    return ref;
}

void PhysicsWorld::dropLinkIfUnused(ObjectLink& l) {
    if (l.rigidbody || !l.colliders.empty() || l.staticBody) return;
    l.object.setPhysicsLink(nullptr);
    links_.erase(l.object.id());
}

void PhysicsWorld::linkCollider(Collider2D& c) { linkFor(c.gameObject()).colliders.push_back(&c); }

void PhysicsWorld::unlinkCollider(Collider2D& c) {
    if (!c.gameObject().physicsLink()) return;
    ObjectLink& l = linkFor(c.gameObject());
    std::erase(l.colliders, &c);
    dropLinkIfUnused(l);
}

void PhysicsWorld::linkRigidbody(Rigidbody2D& rb) { linkFor(rb.gameObject()).rigidbody = &rb; }

void PhysicsWorld::unlinkRigidbody(Rigidbody2D& rb) {
    if (!rb.gameObject().physicsLink()) return;
    ObjectLink& l = linkFor(rb.gameObject());
    if (l.rigidbody == &rb) l.rigidbody = nullptr;
    dropLinkIfUnused(l);
}

b2Body* PhysicsWorld::acquireStaticBody(GameObject& o) {
    ObjectLink& l = linkFor(o);
    if (!l.staticBody) {
        b2BodyDef d;
        Vec2 p = o.position();
        d.position = {p.x, p.y};
        d.angle = o.rotation() / kRadToDeg;
        l.staticBody = world_->CreateBody(&d);
    }
    ++l.staticUsers;
    return l.staticBody;
}

void PhysicsWorld::releaseStaticBody(GameObject& o) {
    if (!o.physicsLink()) return;
    ObjectLink& l = linkFor(o);
    if (--l.staticUsers > 0 || !l.staticBody) return;
    world_->DestroyBody(l.staticBody);
    l.staticBody = nullptr;
    l.staticUsers = 0;
    dropLinkIfUnused(l);
}

void PhysicsWorld::objectMoved(ObjectLink& l) {
    if (l.rigidbody) l.rigidbody->teleport();
    if (l.staticBody) {
        Vec2 p = l.object.position();
        l.staticBody->SetTransform({p.x, p.y}, l.object.rotation() / kRadToDeg);
    }
    for (Collider2D* c : l.colliders) c->transformChanged();
}

void PhysicsWorld::objectLayerChanged(ObjectLink& l) {
    for (Collider2D* c : l.colliders) c->layerChanged();
}

void PhysicsWorld::watchRigidbody(Rigidbody2D& rb) {
    if (rb.watched_) return;
    rb.watched_ = true;
    watched_.push_back(&rb);
}

void PhysicsWorld::forgetRigidbody(Rigidbody2D& rb) {
    if (rb.watched_) {
        rb.watched_ = false;
        std::erase(watched_, &rb);
    }
    for (HingeJoint2D* h : hinges_) h->bodyGone(rb);
}

void PhysicsWorld::addHinge(HingeJoint2D& h) {
    if (std::find(hinges_.begin(), hinges_.end(), &h) == hinges_.end()) hinges_.push_back(&h);
}

void PhysicsWorld::removeHinge(HingeJoint2D& h) { std::erase(hinges_, &h); }

// ---- stepping ----

void PhysicsWorld::step(float dt) {
    for (HingeJoint2D* h : hinges_)
        if (h->live_ && !h->joint_) h->tryCreate();
    for (Rigidbody2D* rb : watched_) rb->beforeStep(dt);
    impacts_.clear();
    moving_.clear();
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsAwake() && b->IsEnabled())
            moving_.push_back({b, b->GetPosition().x, b->GetPosition().y});
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    holdFastBodies();
    for (Rigidbody2D* rb : watched_) rb->afterStep();
    std::erase_if(watched_, [](Rigidbody2D* rb) {
        if (rb->needsWatching()) return false;
        rb->watched_ = false;
        return true;
    });
    // The bodies that moved: those awake now, and those that fell asleep at the end of this step.
    auto follow = [](b2Body* b) {
        auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
        if (!rb) return;
        b2Vec2 p = b->GetPosition();
        rb->gameObject().setPoseFromPhysics({p.x, p.y}, b->GetAngle() * kRadToDeg);
    };
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsAwake() && b->IsEnabled()) follow(b);
    for (const Moving& m : moving_)
        if (!m.body->IsAwake()) follow(m.body);
    collectContacts();
}

namespace {

// The nearest static or kinematic solid shape on a body's path that the body collides with.
struct PathCallback : b2RayCastCallback {
    const PhysicsWorld& world;
    b2Body* body;
    int layer;
    b2Vec2 point{}, normal{};
    b2Body* other = nullptr;
    float fraction = 1.f;
    bool hit = false;
    PathCallback(const PhysicsWorld& w, b2Body* b, int l) : world(w), body(b), layer(l) {}

    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fr) override {
        if (f->IsSensor() || f->GetBody() == body || f->GetBody()->GetType() == b2_dynamicBody) return -1.f;
        if (!world.layersCollide(layer, colliderOf(f)->gameObject().layer())) return -1.f;
        point = p;
        normal = n;
        other = f->GetBody();
        fraction = fr;
        hit = true;
        return fr;
    }
};

}  // namespace

// Half the narrowest width of the body's solid shapes: how far it may move in a step and still be
// caught by the contact it runs into.
float PhysicsWorld::thickness(const b2Body& body) {
    float t = kInfinity;
    for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        const b2Shape* s = f->GetShape();
        if (s->GetType() == b2Shape::e_circle) {
            t = std::min(t, s->m_radius);
        } else if (s->GetType() == b2Shape::e_polygon) {
            auto* poly = static_cast<const b2PolygonShape*>(s);
            b2Vec2 c = poly->m_centroid;
            for (int i = 0; i < poly->m_count; ++i)
                t = std::min(t, b2Dot(poly->m_normals[i], poly->m_vertices[i] - c) + poly->m_radius);
        } else {
            t = std::min(t, s->m_radius);
        }
    }
    return std::max(t, kThinnest);
}

// The boxes of the static and kinematic solid shapes, where a fast body could be held.
void PhysicsWorld::gatherHolders() {
    holders_.clear();
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        if (b->GetType() == b2_dynamicBody || !b->IsEnabled()) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor()) continue;
            int layer = colliderOf(f)->gameObject().layer();
            for (int i = 0, n = f->GetShape()->GetChildCount(); i < n; ++i) holders_.push_back({f->GetAABB(i), layer});
        }
    }
}

// Whether a path may meet a shape that holds bodies of the layer; a path that meets none is not
// traced. The boxes are widened as Box2D widens its own, so that rounding never hides a hit.
bool PhysicsWorld::mayBeHeld(float fromX, float fromY, float toX, float toY, int layer) const {
    b2Vec2 from{fromX, fromY}, to{toX, toY};
    b2AABB path;
    path.lowerBound = b2Min(from, to) - b2Vec2(b2_aabbExtension, b2_aabbExtension);
    path.upperBound = b2Max(from, to) + b2Vec2(b2_aabbExtension, b2_aabbExtension);
    for (const Holder& h : holders_)
        if (b2TestOverlap(path, h.box) && layersCollide(layer, h.layer)) return true;
    return false;
}

void PhysicsWorld::holdFastBodies() {
    bool gathered = false;
    for (const Moving& m : moving_) {
        b2Body* b = m.body;
        if (b->GetType() != b2_dynamicBody) continue;
        b2Vec2 from{m.x, m.y}, to = b->GetPosition();
        float moved = b2DistanceSquared(from, to);
        if (moved <= kThinnest * kThinnest) continue;
        float thick = thickness(*b);
        if (moved <= thick * thick) continue;
        const b2Fixture* solid = b->GetFixtureList();
        while (solid && solid->IsSensor()) solid = solid->GetNext();
        if (!solid) continue;
        int layer = colliderOf(const_cast<b2Fixture*>(solid))->gameObject().layer();
        // Its leading edge, not only its centre: it stops where it first touched, as it would have
        // with time to see the contact coming.
        b2Vec2 path = to - from;
        b2Vec2 ahead = to + (thick / path.Length()) * path;
        if (!gathered) {
            gatherHolders();
            gathered = true;
        }
        if (!mayBeHeld(from.x, from.y, ahead.x, ahead.y, layer)) continue;
        PathCallback cb(*this, b, layer);
        world_->RayCast(&cb, from, ahead);
        if (!cb.hit) continue;
        b2Vec2 back = cb.point + (thick + b2_linearSlop) * cb.normal;
        b2Vec2 v = b->GetLinearVelocity();
        float into = b2Dot(v - cb.other->GetLinearVelocityFromWorldPoint(cb.point), cb.normal);
        if (into < 0.f) v -= into * cb.normal;
        b->SetTransform(back, b->GetAngle());
        b->SetLinearVelocity(v);
    }
}

void PhysicsWorld::findNewPairs() {
    if (world_->IsLocked()) return;
    world_->Step(0.f, kVelocityIterations, kPositionIterations);
}

void PhysicsWorld::touchBegan(b2Contact* c) {
    if (touchIndex_.contains(c)) return;
    touchIndex_.emplace(c, touches_.size());
    touches_.push_back({c, nextTouch_++, pairKey(colliderOf(c->GetFixtureA())->id_, colliderOf(c->GetFixtureB())->id_)});
}

void PhysicsWorld::touchEnded(b2Contact* c) {
    auto it = touchIndex_.find(c);
    if (it == touchIndex_.end()) return;
    std::size_t i = it->second;
    touchIndex_.erase(it);
    if (i + 1 != touches_.size()) {
        touches_[i] = touches_.back();
        touchIndex_[touches_[i].contact] = i;
    }
    touches_.pop_back();
}

// Compares the pairs touching now with those of the last step: new ones enter, lasting solid
// ones stay, missing ones exit. The touching contacts are those Box2D began and has not ended,
// so a contact removed between steps (a collider disabled, a body destroyed) exits like any other.
// A stay goes out only where one of the pair's objects has a component that takes it.
void PhysicsWorld::collectContacts() {
    // Sorted as small records, then made into pairs: the sort is most of the work.
    sortedTouches_.clear();
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        b2Contact* c = touches_[i].contact;
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        // Of several contacts of one pair, the one that began last speaks for it.
        sortedTouches_.push_back({touches_[i].key, ~touches_[i].serial, static_cast<std::uint32_t>(i)});
    }
    auto byKey = [](const auto& x, const auto& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; };
    std::sort(sortedTouches_.begin(), sortedTouches_.end(), byKey);
    touching_.clear();
    for (std::size_t i = 0; i < sortedTouches_.size(); ++i) {
        const SortedTouch& t = sortedTouches_[i];
        if (i > 0 && sortedTouches_[i - 1].key == t.key) continue;
        b2Contact* c = touches_[t.touch].contact;
        Pair p;
        p.a = colliderOf(c->GetFixtureA());
        p.b = colliderOf(c->GetFixtureB());
        if (p.a->id_ > p.b->id_) std::swap(p.a, p.b);
        p.key = t.key;
        p.order = t.order;
        p.sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
        p.contact = c;
        touching_.push_back(p);
    }
    std::sort(impacts_.begin(), impacts_.end(), byKey);

    for (auto& v : events_) v.clear();
    auto solid = [this](const Pair& p, bool entering) {
        Event e;
        e.key = p.key;
        e.a = p.a;
        e.b = p.b;
        auto hit = std::lower_bound(impacts_.begin(), impacts_.end(), p.key,
                                    [](const Event& x, std::uint64_t k) { return x.key < k; });
        if (entering && hit != impacts_.end() && hit->key == p.key) {
            e.point = hit->point;
            e.normal = hit->normal;
            e.velocity = hit->velocity;
        } else {
            Callbacks::fill(e, p.contact, colliderOf(p.contact->GetFixtureA()) != p.a);
        }
        return e;
    };
    auto enter = [&](const Pair& p) {
        Event e;
        if (p.sensor) {
            e.key = p.key;
            e.sensor = true;
            e.a = p.a;
            e.b = p.b;
        } else {
            e = solid(p, true);
        }
        events_[kEnter].push_back(e);
    };
    auto exit = [&](const Pair& p) {
        Event e;
        e.key = p.key;
        e.sensor = p.sensor;
        events_[kExit].push_back(e);
    };
    // Both lists are in pair order, so each group of calls comes out in pair order too.
    std::size_t i = 0, j = 0;
    while (i < touching_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < touching_.size() && touching_[i].key < previous_[j].key)) {
            enter(touching_[i++]);
        } else if (i == touching_.size() || previous_[j].key < touching_[i].key) {
            exit(previous_[j++]);
        } else {
            const Pair& now = touching_[i++];
            const Pair& before = previous_[j++];
            if (now.sensor != before.sensor) {  // a collider turned trigger, or back
                exit(before);
                enter(now);
            } else if (!now.sensor && (takesStays(*now.a) || takesStays(*now.b))) {
                events_[kStay].push_back(solid(now, false));
            }
        }
    }
    std::swap(previous_, touching_);
    impacts_.clear();
}

bool PhysicsWorld::takesStays(const Collider2D& c) {
    if (c.gameObject().mayListenForStays()) return true;
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb && rb->gameObject().mayListenForStays();
}

void PhysicsWorld::dispatchContacts() {
    for (int phase : {kEnter, kStay, kExit}) {
        for (const Event& e : events_[phase]) deliver(e, phase);
        events_[phase].clear();
    }
}

namespace {

// Each receiver is the collider's object, and its body's object when that is an ancestor.
template <class F> void toReceivers(Collider2D& own, F&& call) {
    GameObject* objects[2] = {&own.gameObject(), nullptr};
    if (Rigidbody2D* rb = own.attachedRigidbody(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
    for (GameObject* o : objects) {
        if (!o) continue;
        // Index by index: a call may add components.
        for (std::size_t k = 0; k < o->components().size(); ++k) {
            if (o->destroyed() || !o->activeInHierarchy()) break;
            Component* c = o->components()[k].get();
            if (!c->started() || !c->isActiveAndEnabled()) continue;
            call(*c);
        }
    }
}

}  // namespace

void PhysicsWorld::deliver(const Event& e, int phase) {
    Collider2D* a = e.a;
    Collider2D* b = e.b;
    if (phase == kExit) {
        auto fa = colliders_.find(lowId(e.key));
        auto fb = colliders_.find(highId(e.key));
        if (fa == colliders_.end() || fb == colliders_.end()) return;  // one of them is gone for good
        a = fa->second;
        b = fb->second;
    } else {
        // A handler earlier in this dispatch may have taken either out of the world, or doomed it.
        if (!a->inWorld() || !b->inWorld()) return;
    }
    if (engine_.isDestroying(*a) || engine_.isDestroying(*b)) return;

    if (e.sensor) {
        if (phase == kEnter) {
            toReceivers(*a, [b](Component& c) { c.OnTriggerEnter2D(*b); });
            toReceivers(*b, [a](Component& c) { c.OnTriggerEnter2D(*a); });
        } else {
            toReceivers(*a, [b](Component& c) { c.OnTriggerExit2D(*b); });
            toReceivers(*b, [a](Component& c) { c.OnTriggerExit2D(*a); });
        }
        return;
    }
    auto side = [&](Collider2D& own, Collider2D& other, bool isA) {
        Collision2D col;
        col.collider = &other;
        col.otherCollider = &own;
        col.rigidbody = other.attachedRigidbody();
        col.gameObject = &other.gameObject();
        col.point = e.point;
        col.normal = isA ? -e.normal : e.normal;
        col.relativeVelocity = isA ? e.velocity : -e.velocity;
        switch (phase) {
            case kEnter: toReceivers(own, [&col](Component& c) { c.OnCollisionEnter2D(col); }); break;
            case kStay:
                toReceivers(own, [&col](Component& c) {
                    if (c.listensForStays()) c.OnCollisionStay2D(col);
                });
                break;
            default: toReceivers(own, [&col](Component& c) { c.OnCollisionExit2D(col); }); break;
        }
    };
    side(*a, *b, true);
    side(*b, *a, false);
}

// ---- queries ----

namespace {

struct RayCallback : b2RayCastCallback {
    int mask;
    float length;
    RaycastHit2D best;
    std::uint32_t bestId = 0;
    b2Fixture* bestFixture = nullptr;
    int bestChild = 0;

    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = colliderOf(f);
        if (!inMask(mask, c->gameObject().layer())) return -1.f;
        float d = fraction * length;
        if (!best || d < best.distance || (d == best.distance && c->colliderId() < bestId)) {
            best.collider = c;
            best.point = {point.x, point.y};
            best.normal = {normal.x, normal.y};
            best.distance = d;
            best.fraction = fraction;
            bestId = c->colliderId();
            bestFixture = f;
        }
        return fraction;
    }
};

struct PointCallback : b2QueryCallback {
    b2Vec2 point;
    int mask;
    Collider2D* best = nullptr;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        if (best && c->colliderId() >= best->colliderId()) return true;
        if (inMask(mask, c->gameObject().layer()) && f->TestPoint(point)) best = c;
        return true;
    }
};

// From the point `center` to the surface of a fixture's child shape; 0 or less inside it.
b2DistanceOutput distanceTo(b2Fixture* f, int child, b2Vec2 center) {
    b2CircleShape centre;
    centre.m_radius = 0.f;
    centre.m_p = center;
    b2DistanceInput in;
    in.proxyA.Set(&centre, 0);
    in.proxyB.Set(f->GetShape(), child);
    in.transformA.SetIdentity();
    in.transformB = f->GetBody()->GetTransform();
    in.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

struct CircleCallback : b2QueryCallback {
    b2Vec2 center;
    float radius;
    int mask;
    std::vector<RaycastHit2D>* hits;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        if (!inMask(mask, c->gameObject().layer())) return true;
        const b2Shape* shape = f->GetShape();
        for (int i = 0; i < shape->GetChildCount(); ++i) {
            b2DistanceOutput out = distanceTo(f, i, center);
            if (out.distance > radius) continue;
            RaycastHit2D h;
            h.collider = c;
            h.distance = out.distance;
            bool inside = out.distance <= 0.f || f->TestPoint(center);
            if (inside) h.distance = 0.f;
            h.point = inside ? Vec2{center.x, center.y} : Vec2{out.pointB.x, out.pointB.y};
            h.normal = inside ? Vec2{} : (Vec2(center.x, center.y) - h.point).normalized();
            hits->push_back(h);
        }
        return true;
    }
};

struct AnyCircleCallback : b2QueryCallback {
    b2Vec2 center;
    float radius;
    int mask;
    const std::function<bool(const Collider2D&)>* counts;
    bool found = false;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = colliderOf(f);
        if (!inMask(mask, c->gameObject().layer()) || !(*counts)(*c)) return true;
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (distanceTo(f, i, center).distance <= radius) {
                found = true;
                return false;
            }
        return true;
    }
};

bool nearerFirst(const RaycastHit2D& x, const RaycastHit2D& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return x.collider->colliderId() < y.collider->colliderId();
}

}  // namespace

RaycastHit2D PhysicsWorld::pointHit(Vec2 p, int mask, Vec2 normal) {
    PointCallback cb;
    cb.point = {p.x, p.y};
    cb.mask = mask;
    b2AABB box;
    box.lowerBound = {p.x - b2_epsilon, p.y - b2_epsilon};
    box.upperBound = {p.x + b2_epsilon, p.y + b2_epsilon};
    world_->QueryAABB(&cb, box);
    RaycastHit2D h;
    if (!cb.best) return h;
    h.collider = cb.best;
    h.point = p;
    h.normal = normal;
    return h;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int mask) {
    Vec2 dir = direction.normalized();
    if (dir == Vec2{} || !(distance > 0.f)) return pointHit(origin, mask, -dir);
    if (RaycastHit2D inside = pointHit(origin, mask, -dir)) return inside;
    float length = std::min(distance, kLongestRay);
    RayCallback cb;
    cb.mask = mask;
    cb.length = length;
    Vec2 end = origin + dir * length;
    world_->RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
    if (cb.best && length > 100.f) {
        // Over a long ray the fraction is coarse: measure the hit again over a short one.
        b2RayCastInput in;
        in.p1 = {origin.x, origin.y};
        Vec2 near = origin + dir * (cb.best.distance + 1.f);
        in.p2 = {near.x, near.y};
        in.maxFraction = 1.f;
        for (int i = 0; i < cb.bestFixture->GetShape()->GetChildCount(); ++i) {
            b2RayCastOutput out;
            if (!cb.bestFixture->RayCast(&out, in, i)) continue;
            float d = out.fraction * (cb.best.distance + 1.f);
            cb.best.distance = d;
            cb.best.point = origin + dir * d;
            cb.best.normal = {out.normal.x, out.normal.y};
            break;
        }
    }
    if (cb.best) {
        if (std::isfinite(distance)) cb.best.fraction = cb.best.distance / distance;
        else cb.best.fraction = 0.f;
    }
    return cb.best;
}

RaycastHit2D PhysicsWorld::Linecast(Vec2 start, Vec2 end, int mask) {
    return Raycast(start, end - start, (end - start).length(), mask);
}

RaycastHit2D PhysicsWorld::OverlapPoint(Vec2 point, int mask) { return pointHit(point, mask, {}); }

RaycastHit2D PhysicsWorld::OverlapCircle(Vec2 center, float radius, int mask) {
    std::vector<RaycastHit2D>& hits = scratchHits_;
    hits.clear();
    CircleCallback cb;
    cb.center = {center.x, center.y};
    cb.radius = std::max(radius, 0.f);
    cb.mask = mask;
    cb.hits = &hits;
    world_->QueryAABB(&cb, boxAround(cb.center, cb.radius));
    if (hits.empty()) return {};
    return *std::min_element(hits.begin(), hits.end(), nearerFirst);
}

std::vector<RaycastHit2D> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, int mask) {
    OverlapCircle(center, radius, mask);
    std::vector<RaycastHit2D> out = scratchHits_;
    // Several fixtures of one collider count once, at the nearest.
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& x, const RaycastHit2D& y) {
        if (x.collider != y.collider) return x.collider->colliderId() < y.collider->colliderId();
        return x.distance < y.distance;
    });
    out.erase(std::unique(out.begin(), out.end(),
                          [](const RaycastHit2D& x, const RaycastHit2D& y) { return x.collider == y.collider; }),
              out.end());
    std::sort(out.begin(), out.end(), nearerFirst);
    return out;
}

bool PhysicsWorld::OverlapCircleAny(Vec2 center, float radius, int mask,
                                    const std::function<bool(const Collider2D&)>& counts) {
    AnyCircleCallback cb;
    cb.center = {center.x, center.y};
    cb.radius = std::max(radius, 0.f);
    cb.mask = mask;
    cb.counts = &counts;
    world_->QueryAABB(&cb, boxAround(cb.center, cb.radius));
    return cb.found;
}

// ---- authoring ----

void registerPhysicsComponents(ComponentRegistry& r) {
    Rigidbody2D::Register(r);
    BoxCollider2D::Register(r);
    CircleCollider2D::Register(r);
    PolygonCollider2D::Register(r);
    EdgeCollider2D::Register(r);
    HingeJoint2D::Register(r);
}

}  // namespace engine
