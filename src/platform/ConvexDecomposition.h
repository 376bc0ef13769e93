#pragma once
#include <vector>

#include "platform/Vec2.h"

namespace engine {

// Splits a simple polygon (either winding, no self-crossings) into convex counter-clockwise pieces
// of at most maxVertices each. Duplicate and collinear points are dropped first. Returns no pieces
// for fewer than three usable points; `ok` turns false when the outline could not be fully split.
std::vector<std::vector<Vec2>> decomposeConvex(const std::vector<Vec2>& polygon, int maxVertices = 8,
                                               bool* ok = nullptr);

}  // namespace engine
