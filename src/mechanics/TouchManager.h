#pragma once
#include "play/PhysicsLayers.h"
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {
class Camera;
class Collider2D;
class ComponentRegistry;
class TrailRenderer;
}  // namespace engine

// Turns the player's touches and swipes into pin starts and rope cuts while the level plays,
// and draws an optional finger trail. One per play scene.
class TouchManager : public engine::Component {
public:
    static constexpr int kRopeLayer = PhysicsLayers::Rope;

    int lmTouch = 0;  // layer mask that touches and swipes can hit
    engine::Color trailColor{1.f, 0.f, 0.38f, 1.f};
    float distanceFromCamera = 5.f;  // the trail's depth; the view is flat, so it only says where the trail sits
    float startWidth = 0.01f;
    float endWidth = 0.f;
    float trailTime = 0.14f;
    engine::Camera* thisCamera = nullptr;

    engine::GameObject* trailTransform = nullptr;
    engine::TrailRenderer* trail = nullptr;
    bool cutOn = false;
    engine::Vec2 oldMouse{}, currentMouse{};

    // Puts the trail at a screen point.
    void MoveTrailToCursor(engine::Vec2 screen);

    void Start() override;
    void Update() override;

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Camera* camera() const;
    engine::Vec2 toWorld(engine::Vec2 screen) const;
    void showTrail(bool on);
    // What the first hit of a touch or a stroke does.
    void touched(engine::Collider2D& collider);
};
