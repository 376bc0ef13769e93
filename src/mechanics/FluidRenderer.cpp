// Marching squares written by hand: no Debian package contours a scalar grid into fillable cells.
#include "mechanics/FluidRenderer.h"

#include <algorithm>
#include <cmath>

#include "mechanics/SpawnObject.h"
#include "mechanics/Unit.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

using engine::Color;
using engine::Rect;
using engine::Vec2;

namespace {

constexpr int kMaxCells = 256;  // per side; a heap spread wider is drawn with coarser cells

}  // namespace

FluidRenderer::FluidRenderer() = default;
FluidRenderer::~FluidRenderer() = default;

void FluidRenderer::Awake() {
    RendererComponent::Awake();
    heap_ = GetComponent<SpawnObject>();
    if (!heap_) engine().log().error("FluidRenderer on \"" + gameObject().name + "\" needs a SpawnObject beside it");
}

void FluidRenderer::gather(bool always) const {
    long long frame = engine().time().frameCount;
    if (frame == gatheredFrame_ && !always) return;
    gatheredFrame_ = frame;
    points_.clear();
    if (heap_)
        for (Unit* u : heap_->gGems)
            if (!u->showsStone() && u->gameObject().activeInHierarchy()) points_.push_back(u->gameObject().position());
    if (points_.empty()) {
        Vec2 p = gameObject().position();
        box_ = {p.x, p.y, 0.f, 0.f};
        return;
    }
    Vec2 lo = points_[0], hi = points_[0];
    for (Vec2 p : points_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    box_ = {lo.x - radius, lo.y - radius, hi.x - lo.x + 2.f * radius, hi.y - lo.y + 2.f * radius};
}

Rect FluidRenderer::bounds() const {
    gather();
    return box_;
}

void FluidRenderer::buildField() {
    float h = std::max(cellSize, 0.01f);
    h = std::max({h, box_.w / (kMaxCells - 2), box_.h / (kMaxCells - 2)});
    step_ = h;
    origin_ = {box_.x - h, box_.y - h};
    cols_ = static_cast<int>(std::ceil(box_.w / h)) + 2;
    rows_ = static_cast<int>(std::ceil(box_.h / h)) + 2;
    int stride = cols_ + 1;
    field_.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(rows_ + 1), 0.f);
    float r2 = radius * radius;
    float inv = 1.f / h;
    for (Vec2 p : points_) {
        float gx = (p.x - origin_.x) * inv, gy = (p.y - origin_.y) * inv, reach = radius * inv;
        int i0 = std::max(0, static_cast<int>(std::ceil(gx - reach)));
        int i1 = std::min(cols_, static_cast<int>(std::floor(gx + reach)));
        int j0 = std::max(0, static_cast<int>(std::ceil(gy - reach)));
        int j1 = std::min(rows_, static_cast<int>(std::floor(gy + reach)));
        for (int j = j0; j <= j1; ++j) {
            float dy = origin_.y + static_cast<float>(j) * h - p.y;
            float* row = &field_[static_cast<std::size_t>(j * stride)];
            for (int i = i0; i <= i1; ++i) {
                float dx = origin_.x + static_cast<float>(i) * h - p.x;
                float q = 1.f - (dx * dx + dy * dy) / r2;
                if (q > 0.f) row[i] += q * q;
            }
        }
    }
}

void FluidRenderer::contour(float threshold, Color color) {
    if (color.a <= 0.f) return;
    engine::Rgba tint = engine::Rgba::from(color);
    float h = step_;
    auto put = [&](Vec2 w) { vertices_.push_back(engine::Vertex{w, tint, {}}); };
    auto quad = [&](Vec2 lo, Vec2 hi) {
        put(lo), put({hi.x, lo.y}), put(hi);
        put(lo), put(hi), put({lo.x, hi.y});
        trianglesDrawn_ += 2;
    };
    int stride = cols_ + 1;
    Vec2 poly[8];
    for (int j = 0; j < rows_; ++j) {
        const float* below = &field_[static_cast<std::size_t>(j * stride)];
        const float* above = below + stride;
        float y0 = origin_.y + static_cast<float>(j) * h, y1 = y0 + h;
        int runStart = -1;  // cells wholly inside, drawn as one quad per run
        for (int i = 0; i <= cols_; ++i) {
            bool full = i < cols_ && below[i] >= threshold && below[i + 1] >= threshold &&
                        above[i + 1] >= threshold && above[i] >= threshold;
            if (full) {
                if (runStart < 0) runStart = i;
                continue;
            }
            if (runStart >= 0) {
                quad({origin_.x + static_cast<float>(runStart) * h, y0}, {origin_.x + static_cast<float>(i) * h, y1});
                runStart = -1;
            }
            if (i == cols_) break;
            float x0 = origin_.x + static_cast<float>(i) * h, x1 = x0 + h;
            const Vec2 corner[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            const float v[4] = {below[i], below[i + 1], above[i + 1], above[i]};
            // The inside part of the cell, walked round its border: corners inside and the crossings
            // between them. Points taken in order along a convex border make a convex polygon, so
            // a fan fills it, saddles included (they come out joined).
            int n = 0;
            for (int k = 0; k < 4; ++k) {
                int m = (k + 1) & 3;
                bool in = v[k] >= threshold;
                if (in) poly[n++] = corner[k];
                if (in != (v[m] >= threshold)) {
                    float t = (threshold - v[k]) / (v[m] - v[k]);
                    poly[n++] = corner[k] + (corner[m] - corner[k]) * t;
                }
            }
            for (int k = 1; k + 1 < n; ++k) {
                put(poly[0]), put(poly[k]), put(poly[k + 1]);
                ++trianglesDrawn_;
            }
        }
    }
}

void FluidRenderer::build() {
    gather(true);
    vertices_.clear();
    trianglesDrawn_ = 0;
    if (points_.empty()) {
        cols_ = rows_ = 0;
        return;
    }
    buildField();
    contour(outerThreshold, outerColor);
    contour(innerThreshold, innerColor);
}

void FluidRenderer::draw(engine::RenderTarget& target, const engine::RenderStates& states) {
    build();
    target.drawTriangles(vertices_, states);
}

void FluidRenderer::Register(engine::ComponentRegistry& r) {
    r.add<FluidRenderer>("FluidRenderer")
        .field("cellSize", &FluidRenderer::cellSize)
        .field("radius", &FluidRenderer::radius)
        .field("outerThreshold", &FluidRenderer::outerThreshold)
        .field("outerColor", &FluidRenderer::outerColor)
        .field("innerThreshold", &FluidRenderer::innerThreshold)
        .field("innerColor", &FluidRenderer::innerColor)
        .field<int>("sortingOrder", &FluidRenderer::sortingOrder);
}
