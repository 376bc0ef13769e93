#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/RenderTarget.h"
#include "platform/RendererComponent.h"
#include "platform/Vec2.h"

namespace engine {
class ComponentRegistry;
class Sprite;
}  // namespace engine

// Draws a wall as carved stone: its polygon covered by the world's stone texture, tiled in world
// space so that walls side by side run on as one masonry, with a lit bevel along the edges that
// face the light (top and left), a shaded one along the others and a dark outline. Only the
// drawing: the wall's collider is its own.
class WallRenderer : public engine::RendererComponent {
public:
    WallRenderer();
    ~WallRenderer() override;

    std::vector<engine::Vec2> points;  // local space, either winding
    // The texture's resource path; "{world}" stands for the world of the level being played (1 to 4).
    std::string texture = "Images/InGame/Walls/stone_{world}";
    float textureScale = 1.f;          // one repeat covers the picture's natural size in units times this
    engine::Color color = engine::Color::white();  // tint of the stone
    int stoneWorld = 0;  // the world whose stone fills "{world}"; 0 takes the world of the level being played
    float bevelWidth = 0.08f;          // world units
    float outlineWidth = 0.025f;       // world units
    engine::Color highlight{1.f, 0.95f, 0.82f, 0.6f};
    engine::Color shade{0.06f, 0.04f, 0.03f, 0.65f};
    engine::Color outline{0.09f, 0.06f, 0.05f, 0.9f};

    // The world whose stone the walls show: level index / 36 + 1, kept to 1..4.
    static int world();
    std::string texturePath() const;  // `texture` with `stoneWorld` (else world()) filled in
    std::shared_ptr<engine::Sprite> sprite() const;

    engine::Rect bounds() const override;
    void draw(engine::RenderTarget& target, const engine::RenderStates& states) override;
    // Opaque stone keeps still: the renderer keeps the walls in a picture while nothing of them changes.
    bool staysPut() const override { return color.a >= 1.f; }
    void pictureKey(engine::PictureKey& key) const override;

    static void Register(engine::ComponentRegistry& r);

private:
    void fill(const std::vector<engine::Vec2>& world, engine::RenderTarget& target, const engine::RenderStates& states);
    void edges(const std::vector<engine::Vec2>& world, engine::RenderTarget& target, const engine::RenderStates& states);

    mutable std::vector<engine::Vec2> triangulated_;
    mutable std::vector<std::array<int, 3>> triangles_;
    mutable std::shared_ptr<engine::Sprite> sprite_;
    mutable std::string loadedPath_;
    std::vector<engine::Vertex> vertices_;  // reused from frame to frame
};
