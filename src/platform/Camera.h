#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {

class Renderer;

// An orthographic view of the world, centred on its object's position and filling the
// 720 x 1280 logical screen. Screen points are logical pixels, origin top-left, y down.
class Camera : public Component {
public:
    float orthographicSize = 6.4f;  // half the view height in world units: 100 px per unit
    Color backgroundColor = Color::black();

    float pixelsPerUnit() const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Rect viewRect() const;  // the world area it shows

    // Cameras make themselves known to the renderer when they wake.
    void Awake() override;
    ~Camera() override;

private:
    Renderer* renderer_ = nullptr;
};

}  // namespace engine
