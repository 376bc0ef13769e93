/*
 * Keeps a box's size and edge radius and turns them into a single Box2D polygon when the base
 * class asks for shapes. Each setter stores its value unchecked and calls shapeChanged; bad values
 * are reported by buildShapes.
 */
#include "platform/BoxCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

void BoxCollider2D::setSize(Vec2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::setEdgeRadius(float radius) {
    edgeRadius_ = radius;
    shapeChanged();
}

void BoxCollider2D::buildShapes(const Frame& frame) {
    // SetAsBox takes half extents: a 2 by 1 box at scale 3 by 1 gives 3 and 0.5.
    float hx = 0.5f * size_.x * frame.scale.x, hy = 0.5f * size_.y * frame.scale.y;
    if (hx <= b2_linearSlop * 0.5f || hy <= b2_linearSlop * 0.5f || edgeRadius_ < 0.f) {
        shapeError("a box needs a positive size and a non-negative edge radius");
        return;
    }
    Vec2 c = frame.toBody({0, 0});
    b2PolygonShape box;
    box.SetAsBox(hx, hy, {c.x, c.y}, frame.angle);
    // Replaces the thin default skin Box2D gives polygons.
    box.m_radius = edgeRadius_ * frame.radiusScale();
    addFixture(box);
}

void BoxCollider2D::Register(ComponentRegistry& r) {
    auto b = r.add<BoxCollider2D>("BoxCollider2D");
    registerCommonFields(b);
    setterField(b, "size", &BoxCollider2D::setSize);
    setterField(b, "edgeRadius", &BoxCollider2D::setEdgeRadius);
}

}  // namespace engine
