#pragma once
#include "platform/Collider2D.h"

namespace engine {

// A disc around the offset; its radius follows the larger of the object's two scale factors.
class CircleCollider2D : public Collider2D {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);

    static void Register(ComponentRegistry& r);

protected:
    void buildShapes(const Frame& frame) override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
