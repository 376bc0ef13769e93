/*
 * Turns a radius into a single Box2D circle, rebuilt through shapeChanged whenever the radius is
 * set.
 */
#include "platform/CircleCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::buildShapes(const Frame& frame) {
    float r = radius_ * frame.radiusScale();
    // Tested after scaling, so an object scaled to zero is reported as well as a zero or negative
    // radius.
    if (r <= b2_linearSlop * 0.5f) {
        shapeError("a circle needs a positive radius");
        return;
    }
    // The local origin comes back as the scaled and turned offset.
    Vec2 c = frame.toBody({0, 0});
    b2CircleShape circle;
    circle.m_p = {c.x, c.y};
    circle.m_radius = r;
    addFixture(circle);
}

void CircleCollider2D::Register(ComponentRegistry& r) {
    auto b = r.add<CircleCollider2D>("CircleCollider2D");
    registerCommonFields(b);
    setterField(b, "radius", &CircleCollider2D::setRadius);
}

}  // namespace engine
