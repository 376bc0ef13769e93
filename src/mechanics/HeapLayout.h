#pragma once
#include <functional>
#include <vector>

#include "platform/Vec2.h"

namespace engine {
class Collider2D;
class PhysicsWorld;
}

// Where the units of a heap sit when the level starts: packed side by side on a hexagonal grid
// inside the heap's area, the free space of its chamber around its point. Grid points where a unit
// would overlap a wall, a pin or anything else solid it collides with are left out, and the grid
// does not spread past them, so a heap never starts inside a wall or beyond a pin. A fluid heap lies
// around its point, nearest first, as the designer placed it; a settled one (gems, which lie on the
// ground) takes the lowest rows of its area first, each from the middle out. A chamber too small
// for the heap gets its grid points again, so that no unit lands outside it.
struct HeapLayout {
    // Space between two neighbours' surfaces; room for the jitter a spawner adds to each unit.
    static constexpr float kGap = 0.02f;
    static constexpr float kJitter = 0.35f * kGap;  // at most this far off its point on each axis

    std::vector<engine::Vec2> points;  // one for each unit, in the order the units are made
    int roomy = 0;                     // how many of them had room of their own

    // `ignore`: colliders that take no room (the heap's own units).
    static HeapLayout pack(engine::PhysicsWorld& world, engine::Vec2 centre, int count, float unitRadius,
                           int unitLayer, bool settled,
                           const std::function<bool(const engine::Collider2D&)>& ignore);
};
