#pragma once
#include <vector>

#include "platform/Collider2D.h"

namespace engine {

// An open line through its points in the object's local space, solid from both sides.
class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void setPoints(std::vector<Vec2> points);
    float edgeRadius() const { return edgeRadius_; }
    void setEdgeRadius(float radius);

    static void Register(ComponentRegistry& r);

protected:
    void buildShapes(const Frame& frame) override;

private:
    std::vector<Vec2> points_{{-0.5f, 0.f}, {0.5f, 0.f}};
    float edgeRadius_ = 0.f;
};

}  // namespace engine
