#pragma once
#include <vector>

#include "platform/RenderTarget.h"
#include "platform/RendererComponent.h"
#include "platform/Vec2.h"

namespace engine {
class ComponentRegistry;
}
class SpawnObject;

// Draws the fluid units of the heap on its object as one body of liquid: each frame a density
// field of the units on a coarse grid over their bounding box, contoured and filled in two tones
// (the outer tone shows as a rim around the inner one, widest along the top, where the inner sits
// lower). Units with little company are drawn as round drops. Units that show their stone are left out.
class FluidRenderer : public engine::RendererComponent {
public:
    FluidRenderer();
    ~FluidRenderer() override;

    float cellSize = 0.09f;      // grid step, world units
    float radius = 0.16f;        // reach of one unit's density
    float outerThreshold = 0.5f;
    engine::Color outerColor{0.45f, 0.75f, 1.f, 1.f};
    float innerThreshold = 1.f;
    engine::Color innerColor{0.1f, 0.4f, 0.85f, 1.f};  // alpha 0: one tone only
    float highlight = 0.03f;  // how much lower the inner tone sits, world units: the band along the top
    int dropCompany = 2;      // a unit with fewer fluid units than this within twice the radius is a round drop (opaque heaps); 0: never

    engine::Rect bounds() const override;
    void draw(engine::RenderTarget& target, const engine::RenderStates& states) override;
    void Awake() override;

    // What the last draw made, for checks and measurements.
    int trianglesDrawn() const { return trianglesDrawn_; }
    int rectanglesDrawn() const { return static_cast<int>(rects_.size()); }
    int cellsX() const { return cols_; }
    int cellsY() const { return rows_; }
    // Builds the field and the triangles of both tones, in world units, without drawing them.
    void build();

    static void Register(engine::ComponentRegistry& r);

private:
    void gather(bool always = false) const;  // the fluid units and their box, once a frame unless always
    void buildField();
    void splat(const std::vector<engine::Vec2>& points, float sign);
    void splitDrops();
    void drawDrops();
    void contour(float threshold, engine::Color color, engine::Vec2 shift);

    struct Run {
        int from, to;  // cells [from, to) of a row wholly inside
        int row;       // the lowest row of the rectangle it belongs to
    };

    SpawnObject* heap_ = nullptr;
    mutable std::vector<engine::Vec2> points_;  // fluid units this frame
    mutable engine::Rect box_{};
    mutable long long gatheredFrame_ = -1;
    std::vector<float> field_;  // (cols_ + 1) x (rows_ + 1) samples, row by row from the bottom
    int cols_ = 0, rows_ = 0;
    engine::Vec2 origin_{};
    float step_ = 0.09f;  // the cell size in use
    std::vector<engine::Vec2> drops_, bucketed_;
    std::vector<int> bucketStart_, fill_;
    std::vector<Run> runs_, open_;
    struct Tone {
        std::size_t vertex, rect;  // where its triangles and rectangles start
        engine::Color color;
    };
    std::vector<engine::Vertex> vertices_;  // reused from frame to frame
    std::vector<engine::Rect> rects_;       // world units
    std::vector<Tone> tones_;
    int trianglesDrawn_ = 0;
};
