#pragma once
#include "platform/Vec2.h"

namespace engine {

class Collider2D;

// What a physics query found. A miss has no collider and tests false.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};         // surface normal at the point, facing the query
    float distance = 0.f;  // from the query's origin (casts) or centre (overlaps)
    float fraction = 0.f;  // distance as a fraction of the cast's length
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
