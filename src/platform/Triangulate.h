#pragma once
#include <array>
#include <vector>

#include "platform/Vec2.h"

namespace engine {

// Splits a simple polygon (convex or concave, either winding) into triangles.
// Returns triples of indices into `polygon`; empty when it has fewer than three corners.
std::vector<std::array<int, 3>> triangulate(const std::vector<Vec2>& polygon);

}  // namespace engine
