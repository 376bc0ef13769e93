/*
 * Turns a list of points into separate Box2D edge fixtures, rebuilt through the base class. The
 * setters store a value and report the change, and buildShapes() converts the points to body
 * space.
 */
#include "platform/EdgeCollider2D.h"

#include <box2d/box2d.h>

namespace engine {

void EdgeCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::setEdgeRadius(float radius) {
    edgeRadius_ = radius;
    shapeChanged();
}

// One two-sided segment per pair of points: Box2D's chains collide from one side only.
void EdgeCollider2D::buildShapes(const Frame& frame) {
    if (points_.size() < 2 || edgeRadius_ < 0.f) {
        shapeError("an edge needs at least two points and a non-negative edge radius");
        return;
    }
    float radius = edgeRadius_ * frame.radiusScale();
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        Vec2 a = frame.toBody(points_[i]), b = frame.toBody(points_[i + 1]);
        // Measured after the conversion, so object scale counts. A segment this short is skipped
        // alone; its neighbours are still built.
        if ((b - a).length() <= b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided({a.x, a.y}, {b.x, b.y});
        // Replaces the default radius of b2EdgeShape, so an edge radius of 0 really gives 0.
        edge.m_radius = radius;
        addFixture(edge);
    }
}

void EdgeCollider2D::Register(ComponentRegistry& r) {
    auto b = r.add<EdgeCollider2D>("EdgeCollider2D");
    registerCommonFields(b);
    setterField(b, "points", &EdgeCollider2D::setPoints);
    setterField(b, "edgeRadius", &EdgeCollider2D::setEdgeRadius);
}

}  // namespace engine
