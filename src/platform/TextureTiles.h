#pragma once
#include <array>
#include <functional>
#include <vector>

#include "platform/Vec2.h"

namespace engine {

// A texture repeated every `repeat` units over triangles: the render target cannot wrap texture
// coordinates, so each triangle is cut along the tile grid and every piece gets coordinates within
// its own tile. Calls `emit(position, uv)` for each corner of each piece, three to a triangle. A
// triangle that would take more than `maxTiles` tiles (a texture too fine to be worth drawing) is
// left out.
void tileTriangles(const std::vector<Vec2>& points, const std::vector<std::array<int, 3>>& triangles, Vec2 repeat,
                   const std::function<void(Vec2 position, Vec2 uv)>& emit, long maxTiles = 4096);

}  // namespace engine
