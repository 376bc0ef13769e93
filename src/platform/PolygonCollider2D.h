#pragma once
#include <vector>

#include "platform/Collider2D.h"

namespace engine {

// A simple polygon in the object's local space, in either winding. A concave outline is split into
// convex pieces of at most 8 vertices, as Box2D takes them.
class PolygonCollider2D : public Collider2D {
public:
    PolygonCollider2D();
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    const std::vector<std::vector<Vec2>>& pieces() const { return pieces_; }  // local, convex, counter-clockwise

    static void Register(ComponentRegistry& r);

protected:
    void buildShapes(const Frame& frame) override;

private:
    std::vector<Vec2> points_;
    std::vector<std::vector<Vec2>> pieces_;
    bool decomposed_ = true;
};

}  // namespace engine
