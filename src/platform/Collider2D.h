#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PhysicsFields.h"
#include "platform/PhysicsMaterial2D.h"
#include "platform/Vec2.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// Base of the collider shapes. A collider belongs to the Rigidbody2D on its object or on the nearest
// ancestor; without one it is fixed in place where its object is. Its size and offset follow the
// object's scale (absolute values). Disabling it, or deactivating its object, takes it out of the world.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    float density() const { return density_; }
    void setDensity(float density);
    // Its own material; without one it takes its body's, else the default.
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void setSharedMaterial(PhysicsMaterial2D material);
    void clearSharedMaterial();
    PhysicsMaterial2D material() const;  // the one in use

    Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
    Rect bounds() const;  // world box around the shape; empty at the object's position when out of the world
    bool OverlapPoint(Vec2 worldPoint) const;
    bool inWorld() const { return body_ != nullptr; }
    std::uint32_t colliderId() const { return id_; }  // in creation order; 0 before Awake

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;

    // Where the shape goes on its body: scale, then offset, then the pose relative to the body.
    struct Frame {
        Vec2 scale{1, 1};  // absolute lossy scale
        Vec2 offset{};
        Vec2 translation{};
        float angle = 0.f;  // radians
        Vec2 toBody(Vec2 local) const;
        float radiusScale() const { return scale.x > scale.y ? scale.x : scale.y; }
        bool near(const Frame& o) const;
    };
    // Derived shapes add their fixtures here, through addFixture.
    virtual void buildShapes(const Frame& frame) = 0;
    void addFixture(const b2Shape& shape);
    void shapeChanged();  // rebuilds the fixtures after a size or point change
    void shapeError(const std::string& what);  // reported once per collider

    template <class T> static void registerCommonFields(ComponentRegistry::Builder<T>& b) {
        setterField(b, "isTrigger", &Collider2D::setIsTrigger);
        setterField(b, "offset", &Collider2D::setOffset);
        setterField(b, "density", &Collider2D::setDensity);
        setterField(b, "sharedMaterial", &Collider2D::setSharedMaterial);
        setterField(b, "enabled", &Component::setEnabled);
    }

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    void attach();  // into the world, on the body it belongs to
    void detach();
    void release();
    void destroyFixtures();
    Frame computeFrame() const;
    void transformChanged();
    void layerChanged();
    void applyMaterial();
    GameObject& bodyObject() const;

    bool isTrigger_ = false;
    Vec2 offset_{};
    float density_ = 1.f;
    std::optional<PhysicsMaterial2D> material_;

    PhysicsWorld* world_ = nullptr;
    std::uint32_t id_ = 0;
    int layer_ = 0;
    // The layer as the contact filter reads it, kept on each fixture so that the filter need not
    // reach the collider (the layer matrix only sees the low five bits).
    std::int16_t filterLayer() const { return static_cast<std::int16_t>(layer_ & 31); }
    bool live_ = false;  // between OnEnable and OnDisable
    bool onStaticBody_ = false;
    bool errorReported_ = false;
    b2Body* body_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<b2Fixture*> fixtures_;  // owned by the Box2D world, destroyed by detach
    Frame frame_;
};

}  // namespace engine
