#pragma once
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/PhysicsMaterial2D.h"
#include "platform/Vec2.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Axes the simulation may not move; combinable with | and &.
enum class RigidbodyConstraints2D : unsigned {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(unsigned(a) | unsigned(b));
}
constexpr bool any(RigidbodyConstraints2D a, RigidbodyConstraints2D b) { return (unsigned(a) & unsigned(b)) != 0; }

enum class ForceMode2D { Force, Impulse };

template <> struct EnumNames<RigidbodyType2D> {
    static const std::vector<std::pair<std::string, RigidbodyType2D>>& list();
};
template <> struct EnumNames<RigidbodyConstraints2D> {
    static const std::vector<std::pair<std::string, RigidbodyConstraints2D>>& list();
};

// A body the simulation moves, made when the component wakes, at its object's pose. The colliders of
// its object and of descendants without a body of their own give it its shape and its mass
// (from their density). Angles are in degrees, angular velocity in degrees per second.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool kinematic);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    float mass() const;  // from the colliders' areas and densities; 0 before Awake or when not dynamic

    RigidbodyConstraints2D constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints2D c);
    bool freezeRotation() const { return any(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void setFreezeRotation(bool freeze);

    // The material of its colliders that have none of their own.
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void setSharedMaterial(PhysicsMaterial2D material);
    void clearSharedMaterial();

    // Off: the body stays where it is and takes part in nothing.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    Vec2 position() const;
    void setPosition(Vec2 world);  // a teleport, like setting the object's position
    float rotation() const;
    void setRotation(float worldDegrees);
    // Moves to the point during the next step; a kinematic body sweeps there and pushes what is in the
    // way, at most 2 units per step (Box2D's speed limit), a dynamic one is put there.
    void MovePosition(Vec2 world);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    Vec2 GetPointVelocity(Vec2 worldPoint) const;
    bool isAwake() const;
    void WakeUp();

    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Register(ComponentRegistry& r);

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    friend class HingeJoint2D;
    void release();
    void applyEnabled();
    void teleport();  // the body to the object's pose
    bool needsWatching() const;
    void beforeStep(float dt);
    void afterStep();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0.f;
    float gravityScale_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    std::optional<PhysicsMaterial2D> material_;
    bool simulated_ = true;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;  // owned by the Box2D world, destroyed by release
    bool live_ = false;       // between OnEnable and OnDisable
    bool watched_ = false;
    std::optional<Vec2> moveTarget_;
    Vec2 kinematicVelocity_{};  // its own velocity while a move borrows the body's
    Vec2 frozenAt_{};           // where frozen axes hold it
    std::vector<Collider2D*> colliders_;
};

}  // namespace engine
