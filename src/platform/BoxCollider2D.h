#pragma once
#include "platform/Collider2D.h"

namespace engine {

// A rectangle centred on the offset, turned with its object; edgeRadius rounds its corners outwards.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);
    float edgeRadius() const { return edgeRadius_; }
    void setEdgeRadius(float radius);

    static void Register(ComponentRegistry& r);

protected:
    void buildShapes(const Frame& frame) override;

private:
    Vec2 size_{1, 1};
    float edgeRadius_ = 0.f;
};

}  // namespace engine
