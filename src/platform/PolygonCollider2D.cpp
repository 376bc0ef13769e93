/*
 * Turns an outline of points into convex Box2D polygon fixtures. Setting the points splits the
 * outline at once and keeps the pieces in local space; buildShapes later maps those pieces into
 * body space and adds a fixture for each one that Box2D can take.
 */
#include "platform/PolygonCollider2D.h"

#include <cmath>

#include <box2d/box2d.h>

#include "platform/ConvexDecomposition.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D() {
    setPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
}

void PolygonCollider2D::setPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    // The vertex cap passed here is what lets buildShapes copy a piece into its fixed array
    // without counting.
    pieces_ = decomposeConvex(points_, b2_maxPolygonVertices, &decomposed_);
    shapeChanged();
}

void PolygonCollider2D::buildShapes(const Frame& frame) {
    if (pieces_.empty() || !decomposed_) {
        shapeError("the polygon needs at least three points and must not cross itself");
        // A failed split that still yielded pieces is reported, yet its pieces are built.
        if (pieces_.empty()) return;
    }
    b2Vec2 v[b2_maxPolygonVertices];
    for (auto& piece : pieces_) {
        int n = 0;
        for (Vec2 p : piece) {
            Vec2 q = frame.toBody(p);
            v[n++] = {q.x, q.y};
        }
        // Box2D welds points closer than half a slop and needs some area; skip what it would reject.
        float area = 0.f;
        bool welded = false;
        for (int i = 0; i < n; ++i) {
            b2Vec2 a = v[i], b = v[(i + 1) % n];
            area += a.x * b.y - b.x * a.y;
            if (b2DistanceSquared(a, b) < 0.25f * b2_linearSlop * b2_linearSlop) welded = true;
        }
        // The sum is twice the signed area: the default unit square gives 2, hence the half.
        if (welded || area * 0.5f <= 10.f * b2_epsilon) continue;
        b2PolygonShape shape;
        shape.Set(v, n);
        addFixture(shape);
    }
}

void PolygonCollider2D::Register(ComponentRegistry& r) {
    auto b = r.add<PolygonCollider2D>("PolygonCollider2D");
    registerCommonFields(b);
    setterField(b, "points", &PolygonCollider2D::setPoints);
}

}  // namespace engine
