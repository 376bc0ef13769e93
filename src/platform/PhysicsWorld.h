#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/RaycastHit2D.h"
#include "platform/Vec2.h"

class b2Body;
class b2Contact;
class b2Fixture;
class b2World;

namespace engine {

class Collider2D;
class Engine;
class GameObject;
class HingeJoint2D;
class Rigidbody2D;

// The Box2D world of the running scene, in world units with y up, stepped by the engine at the
// fixed rate. It keeps bodies and transforms in step, filters contacts through the layer matrix,
// answers queries, and delivers the contact calls of each step once the step is over.
//
// Contact calls of one step go out in this order: every enter, then every stay, then every exit;
// within each, by the pair's (lower collider id, higher collider id). Collider ids follow creation.
//
// The world steps without Box2D's continuous collision, whose time-of-impact pass grows with the
// square of the contacts of a heap: instead each body that moved farther in a step than its own
// thickness is followed along its path, and where it went into a static or kinematic shape it
// collides with, it is put back against that shape, with no speed into it.
// A pair of colliders touching through several fixtures counts once. A stay is a step after the
// entering one while the pair still touches.
class PhysicsWorld {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void step(float dt);      // one fixed step
    void dispatchContacts();  // contact calls of the last step, after it
    // Finds now, in a step of no time, the pairs of shapes made or moved since the last step, so
    // that a level's first step does not pay for all of its heaps at once. Contact calls still
    // come with the next step.
    void findNewPairs();

    Vec2 gravity() const;
    void setGravity(Vec2 g);

    // All 32 layers collide with each other until told otherwise; a change applies to
    // colliders already in the world from the next step on.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool layerCollisionIgnored(int layerA, int layerB) const;
    bool layersCollide(int layerA, int layerB) const { return (collisionMask_[layerA & 31] >> (layerB & 31)) & 1u; }

    // Queries see triggers too, and only colliders whose layer bit is in `mask`. The first hit is the
    // nearest; equal distances go to the collider made first. A cast starting inside a collider hits it
    // at distance 0 (point = origin, normal = -direction); a cast of zero length is a point test.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, int mask = kAllLayers);
    RaycastHit2D Linecast(Vec2 start, Vec2 end, int mask = kAllLayers);
    RaycastHit2D OverlapPoint(Vec2 point, int mask = kAllLayers);
    // Overlaps measure from the centre to the collider's surface (0 when the centre is inside).
    RaycastHit2D OverlapCircle(Vec2 center, float radius, int mask = kAllLayers);
    std::vector<RaycastHit2D> OverlapCircleAll(Vec2 center, float radius, int mask = kAllLayers);
    // Whether any collider that OverlapCircleAll would give passes `counts`; it stops at the first, and
    // measures no collider that `counts` turns down.
    bool OverlapCircleAny(Vec2 center, float radius, int mask, const std::function<bool(const Collider2D&)>& counts);

    Engine& engine() const { return engine_; }
    b2World& box2d() { return *world_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class HingeJoint2D;
    struct Callbacks;
    struct ObjectLink;
    struct Pair;
    struct Event;

    // Bookkeeping the physics components call.
    std::uint32_t addCollider(Collider2D& c);
    void removeCollider(Collider2D& c);
    void linkCollider(Collider2D& c);
    void unlinkCollider(Collider2D& c);
    void linkRigidbody(Rigidbody2D& rb);
    void unlinkRigidbody(Rigidbody2D& rb);
    b2Body* acquireStaticBody(GameObject& o);
    void releaseStaticBody(GameObject& o);
    b2Body* groundBody() const { return ground_; }
    void watchRigidbody(Rigidbody2D& rb);  // has a pending move or a frozen axis
    void forgetRigidbody(Rigidbody2D& rb);
    void addHinge(HingeJoint2D& h);
    void removeHinge(HingeJoint2D& h);
    void refilter(b2Fixture& f);

    ObjectLink& linkFor(GameObject& o);
    void dropLinkIfUnused(ObjectLink& l);
    void collectContacts();
    void touchBegan(b2Contact* c);
    void touchEnded(b2Contact* c);
    static bool takesStays(const Collider2D& c);
    void deliver(const Event& e, int phase);
    void objectMoved(ObjectLink& l);
    void objectLayerChanged(ObjectLink& l);
    RaycastHit2D pointHit(Vec2 point, int mask, Vec2 normal);

    Engine& engine_;
    std::unique_ptr<Callbacks> callbacks_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr;  // anchor of joints connected to the world
    std::array<std::uint32_t, 32> collisionMask_;

    std::uint32_t nextColliderId_ = 1;
    std::unordered_map<std::uint32_t, Collider2D*> colliders_;
    std::unordered_map<std::uint64_t, std::unique_ptr<ObjectLink>> links_;
    std::vector<Rigidbody2D*> watched_;
    std::vector<HingeJoint2D*> hinges_;

    // The contacts touching now, kept by Box2D's begin and end calls, in no particular order.
    struct Touch {
        b2Contact* contact;
        std::uint32_t serial;  // when it began touching
        std::uint64_t key;     // its pair's, fixed for the contact's life
    };
    std::vector<Touch> touches_;
    std::unordered_map<b2Contact*, std::size_t> touchIndex_;
    std::uint32_t nextTouch_ = 0;
    struct SortedTouch {
        std::uint64_t key;
        std::uint32_t order;
        std::uint32_t touch;  // index in touches_
    };
    std::vector<SortedTouch> sortedTouches_;

    // Touching pairs of the last two steps and the calls they make; reused step after step.
    std::vector<Pair> touching_;
    std::vector<Pair> previous_;
    static constexpr int kEnter = 0, kStay = 1, kExit = 2;
    std::array<std::vector<Event>, 3> events_;
    std::vector<Event> impacts_;  // solid contacts begun in this step, as they were before solving
    std::vector<RaycastHit2D> scratchHits_;
    struct Moving {
        b2Body* body;
        float x, y;  // where it was before the step
    };
    std::vector<Moving> moving_;  // the bodies awake in this step
    void holdFastBodies();
    // The boxes of the shapes a fast body may be held by, found once a step when a body needs them.
    struct Holder;
    std::vector<Holder> holders_;
    void gatherHolders();
    bool mayBeHeld(float fromX, float fromY, float toX, float toY, int layer) const;
    static float thickness(const b2Body& body);
};

}  // namespace engine
