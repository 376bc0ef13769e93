/*
 * Converts between world units and logical screen pixels, and keeps the camera known to the
 * renderer from its first Awake to its destruction. The conversions share pixelsPerUnit, so the
 * scale is the same on both axes.
 */
#include "platform/Camera.h"

#include "platform/Engine.h"
#include "platform/Renderer.h"

namespace engine {

namespace {
constexpr float kMinSize = 1e-4f;  // a zero-size view would divide by zero
}

float Camera::pixelsPerUnit() const {
    // With a size of 6.4 and a height of 1280 the result is 1280 / 12.8 = 100.
    float size = orthographicSize > kMinSize ? orthographicSize : kMinSize;
    return Renderer::kHeight / (2.f * size);
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    Vec2 d = (world - gameObject().position()) * pixelsPerUnit();
    // World y grows upwards and screen y downwards, hence the minus: at 100 pixels per unit, a
    // point one unit above the centre lands at y = 640 - 100 = 540.
    return {Renderer::kWidth * 0.5f + d.x, Renderer::kHeight * 0.5f - d.y};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    float ppu = pixelsPerUnit();
    Vec2 d{(screen.x - Renderer::kWidth * 0.5f) / ppu, (Renderer::kHeight * 0.5f - screen.y) / ppu};
    return gameObject().position() + d;
}

Rect Camera::viewRect() const {
    float ppu = pixelsPerUnit();
    float w = Renderer::kWidth / ppu, h = Renderer::kHeight / ppu;
    Vec2 c = gameObject().position();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

void Camera::Awake() {
    if (renderer_) return;
    renderer_ = &engine().renderer();
    renderer_->addCamera(*this);
}

Camera::~Camera() {
    if (renderer_) renderer_->removeCamera(*this);
}

}  // namespace engine
