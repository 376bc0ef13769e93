#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Vec2.h"

struct SDL_Renderer;
struct SDL_FRect;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Camera;
class Sprite;

// A colour as the four bytes a vertex carries.
struct Rgba {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Rgba from(Color c);  // each channel clamped to 0..1 and rounded
    constexpr bool operator==(const Rgba&) const = default;
};

// One corner of a triangle: where it is (in the units of the states it is drawn with), its
// colour, and where it takes the texture: 0..1 across the picture, v down its rows.
struct Vertex {
    Vec2 position;
    Rgba color;
    Vec2 uv;
};

// How a draw lands on the target. The transform takes the caller's units to logical pixels,
// screen = (p - origin) * scale + offset on each axis: through a camera that is the world it
// sees (y up); by default it is screen pixels as they are. A texture, when set, covers the
// triangles by their uv; it is made for textureWidth x textureHeight pixels on the screen, so a
// vector picture is rasterised sharp for the size it is shown at.
struct RenderStates {
    Vec2 origin{};
    Vec2 scale{1.f, 1.f};
    Vec2 offset{};
    Sprite* texture = nullptr;
    int textureWidth = 0, textureHeight = 0;
    // The texture has no see-through pixel (a stone texture): opaque triangles of it are copied
    // without blending.
    bool opaqueTexture = false;

    static RenderStates through(const Camera& camera);  // world units, as the camera shows them
    Vec2 toScreen(Vec2 p) const { return {(p.x - origin.x) * scale.x + offset.x, (p.y - origin.y) * scale.y + offset.y}; }
    float pixelsPerUnit() const { return std::abs(scale.x); }
    RenderStates textured(Sprite& sprite, int width, int height) const;
};

// Where components draw: triangles, pictures and lines, each placed by its states. Made by the
// renderer for the screen (and by OffscreenTarget for a picture in memory); it is valid while
// that owner lives.
class RenderTarget {
public:
    explicit RenderTarget(SDL_Renderer* renderer);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void clear(Color color);

    // Every three vertices a triangle, or every three indices when there are any.
    void drawTriangles(std::span<const Vertex> vertices, const RenderStates& states);
    void drawTriangles(std::span<const Vertex> vertices, std::span<const int> indices, const RenderStates& states);
    // Axis-aligned rectangles in one colour, each covering every pixel it touches: the software
    // renderer fills them row by row, where two triangles would test every pixel of their box twice.
    void fillRects(std::span<const Rect> rects, Color color, const RenderStates& states);

    // A picture over a quad given by its corners (lower-left, lower-right, upper-right, upper-left),
    // tinted and mirrored on its own axes, with `wash` laid over it at the wash's alpha. An upright
    // picture is copied from a texture of its exact size made once (wash included; an opaque one
    // without blending), snapped to whole pixels; others go as rectangles when quarter-turned,
    // which the software renderer copies faster; a quad under a hundredth of a pixel is not drawn.
    using Quad = std::array<Vec2, 4>;
    void drawSprite(Sprite& sprite, const Quad& corners, Color tint, bool flipX, bool flipY, const RenderStates& states,
                    Color wash = Color::clear());

    void drawLine(Vec2 from, Vec2 to, Color color, const RenderStates& states);

    // Whether the picture can be had as a texture at that pixel size (it is made now and kept).
    bool hasTexture(Sprite& sprite, int width, int height);

private:
    struct Baked {
        const Sprite* sprite;
        std::string path;  // with the address: a picture freed and another made there is not taken for it
        int width, height;
        Rgba wash;
        SDL_Texture* texture;
        bool opaque;
    };
    const Baked* baked(Sprite& sprite, int width, int height, Rgba wash);

    SDL_Renderer* sdl_;
    std::vector<SDL_Vertex> screen_;  // reused from draw to draw
    std::vector<SDL_FRect> rects_;
    std::vector<Baked> baked_;        // owned; freed with the target, before its renderer goes
};

}  // namespace engine
