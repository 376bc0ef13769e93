#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/RenderTarget.h"
#include "platform/RendererComponent.h"

namespace engine {

class Sprite;

// A filled polygon in its object's local space (convex or concave, either winding), in a flat
// colour or covered by a repeating texture that is fixed to the polygon.
class PolygonRenderer : public RendererComponent {
public:
    PolygonRenderer();
    ~PolygonRenderer() override;

    std::vector<Vec2> points;  // local space
    Color color = Color::white();
    std::string spritePath;    // optional texture
    float textureScale = 1.f;  // one repeat covers the picture's natural size in units times this

    std::shared_ptr<Sprite> texture() const;  // null without spritePath or when it is missing
    const std::vector<std::array<int, 3>>& triangles() const;  // of `points`, redone when they change

    Rect bounds() const override;
    void draw(RenderTarget& target, const RenderStates& states) override;

private:
    mutable std::vector<Vec2> triangulated_;
    mutable std::vector<std::array<int, 3>> triangles_;
    mutable std::shared_ptr<Sprite> sprite_;
    mutable std::string loadedPath_;
    std::vector<Vertex> vertices_;  // reused from frame to frame
};

}  // namespace engine
