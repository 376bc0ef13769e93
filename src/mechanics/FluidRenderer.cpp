// Marching squares written by hand: no Debian package contours a scalar grid into fillable cells.
#include "mechanics/FluidRenderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
    splat(points_, 1.f);
}

void FluidRenderer::splat(const std::vector<Vec2>& points, float sign) {
    float h = step_;
    int stride = cols_ + 1;
    float r2 = radius * radius;
    float inv = 1.f / h;
    for (Vec2 p : points) {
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
                if (q > 0.f) row[i] += sign * q * q;
            }
        }
    }
}

void FluidRenderer::contour(float threshold, Color color, Vec2 shift) {
    tones_.push_back({vertices_.size(), rects_.size(), color});
    if (color.a <= 0.f) return;
    engine::Rgba tint = engine::Rgba::from(color);
    float h = step_;
    auto put = [&](Vec2 w) { vertices_.push_back(engine::Vertex{w + shift, tint, {}}); };
    auto x = [&](int i) { return origin_.x + static_cast<float>(i) * h; };
    auto y = [&](int j) { return origin_.y + static_cast<float>(j) * h; };
    // Cells wholly inside are drawn as rectangles: a run of a row, grown upwards while the rows
    // above have the same run, so the body of a heap takes a few large triangles.
    // A see-through tone keeps them as triangles: its rectangles and edge triangles must meet
    // without a pixel blended twice or left out, and only triangles share SDL's edge rule.
    auto rect = [&](const Run& r, int rowEnd) {
        Vec2 lo{x(r.from), y(r.row)}, hi{x(r.to), y(rowEnd)};
        if (tint.a == 255) {
            rects_.push_back({lo.x + shift.x, lo.y + shift.y, hi.x - lo.x, hi.y - lo.y});
            return;
        }
        put(lo), put({hi.x, lo.y}), put(hi);
        put(lo), put(hi), put({lo.x, hi.y});
        trianglesDrawn_ += 2;
    };
    open_.clear();
    int stride = cols_ + 1;
    Vec2 poly[8];
    for (int j = 0; j < rows_; ++j) {
        const float* below = &field_[static_cast<std::size_t>(j * stride)];
        const float* above = below + stride;
        float y0 = y(j), y1 = y0 + h;
        runs_.clear();
        int runStart = -1;
        for (int i = 0; i <= cols_; ++i) {
            bool full = i < cols_ && below[i] >= threshold && below[i + 1] >= threshold &&
                        above[i + 1] >= threshold && above[i] >= threshold;
            if (full) {
                if (runStart < 0) runStart = i;
                continue;
            }
            if (runStart >= 0) {
                runs_.push_back({runStart, i, j});
                runStart = -1;
            }
            if (i == cols_) break;
            float x0 = x(i), x1 = x0 + h;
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
        // A run the row below had too goes on; the others of that row end there.
        std::size_t k = 0;
        for (Run& r : runs_) {
            while (k < open_.size() && open_[k].from < r.from) rect(open_[k++], j);
            if (k < open_.size() && open_[k].from == r.from && open_[k].to == r.to) r.row = open_[k++].row;
        }
        while (k < open_.size()) rect(open_[k++], j);
        open_.swap(runs_);
    }
    for (const Run& r : open_) rect(r, rows_);
}

// A unit with little company is a drop: a round one, not the diamond a few cells would make of
// it. It leaves the field and is drawn as a small polygon in both tones. Company is counted on a
// grid of buckets a reach wide, so the count costs a few looks per unit.
void FluidRenderer::splitDrops() {
    drops_.clear();
    if (dropCompany <= 0 || points_.empty() || outerColor.a < 1.f) return;  // a see-through heap is a cloud
    float reach = 2.f * radius, inv = 1.f / reach;
    int bx = static_cast<int>(box_.w * inv) + 1, by = static_cast<int>(box_.h * inv) + 1;
    auto bucketOf = [&](Vec2 p) {
        int i = std::clamp(static_cast<int>((p.x - box_.x) * inv), 0, bx - 1);
        int j = std::clamp(static_cast<int>((p.y - box_.y) * inv), 0, by - 1);
        return std::pair{i, j};
    };
    bucketStart_.assign(static_cast<std::size_t>(bx * by + 1), 0);
    for (Vec2 p : points_) {
        auto [i, j] = bucketOf(p);
        ++bucketStart_[static_cast<std::size_t>(j * bx + i + 1)];
    }
    for (std::size_t k = 1; k < bucketStart_.size(); ++k) bucketStart_[k] += bucketStart_[k - 1];
    bucketed_.resize(points_.size());
    fill_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    for (Vec2 p : points_) {
        auto [i, j] = bucketOf(p);
        bucketed_[static_cast<std::size_t>(fill_[static_cast<std::size_t>(j * bx + i)]++)] = p;
    }
    float r2 = reach * reach;
    std::size_t kept = 0;
    for (std::size_t n = 0; n < points_.size(); ++n) {
        Vec2 p = points_[n];
        auto [i, j] = bucketOf(p);
        int company = -1;  // itself
        for (int v = std::max(0, j - 1); v <= std::min(by - 1, j + 1) && company < dropCompany; ++v)
            for (int u = std::max(0, i - 1); u <= std::min(bx - 1, i + 1); ++u) {
                std::size_t k = static_cast<std::size_t>(v * bx + u);
                for (int q = bucketStart_[k]; q < bucketStart_[k + 1]; ++q) {
                    Vec2 d = bucketed_[static_cast<std::size_t>(q)] - p;
                    company += d.x * d.x + d.y * d.y <= r2;
                }
            }
        if (company < dropCompany) drops_.push_back(p);
        else points_[kept++] = p;
    }
    points_.resize(kept);
    if (drops_.empty()) return;
    splat(drops_, -1.f);
    for (float& v : field_) v = std::max(v, 0.f);
}

void FluidRenderer::drawDrops() {
    if (drops_.empty()) return;
    // The size a lone unit's field gives at each threshold.
    auto reach = [&](float threshold) { return radius * std::sqrt(std::max(0.f, 1.f - std::sqrt(threshold))); };
    auto disc = [&](Vec2 c, float r, Color color) {
        if (color.a <= 0.f || r <= 0.f) return;
        engine::Rgba tint = engine::Rgba::from(color);
        constexpr int kSides = 8;
        Vec2 ring[kSides];
        for (int k = 0; k < kSides; ++k) {
            float a = static_cast<float>(k) * (6.2831853f / kSides);
            ring[k] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
        }
        for (int k = 1; k + 1 < kSides; ++k) {
            vertices_.push_back({ring[0], tint, {}});
            vertices_.push_back({ring[k], tint, {}});
            vertices_.push_back({ring[k + 1], tint, {}});
            ++trianglesDrawn_;
        }
    };
    tones_.push_back({vertices_.size(), rects_.size(), Color::clear()});
    float outer = reach(outerThreshold), inner = std::min(reach(innerThreshold), outer * 0.7f);
    Vec2 down{0.f, -std::min(highlight, outer - inner) * 0.5f};
    for (Vec2 p : drops_) disc(p, outer, outerColor);
    for (Vec2 p : drops_) disc(p + down, inner, innerColor);
}

void FluidRenderer::build() {
    gather(true);
    vertices_.clear();
    rects_.clear();
    tones_.clear();
    trianglesDrawn_ = 0;
    if (points_.empty()) {
        cols_ = rows_ = 0;
        return;
    }
    buildField();
    splitDrops();
    contour(outerThreshold, outerColor, {});
    // The inner tone sits a little lower: a brighter band runs along the top of the surface.
    contour(innerThreshold, innerColor, {0.f, -highlight});
    drawDrops();
}

void FluidRenderer::draw(engine::RenderTarget& target, const engine::RenderStates& states) {
    build();
    // Tone by tone, the inner over the outer: each tone's edge triangles, then its rectangles,
    // which the target fills whole rather than as triangles; the drops last.
    for (std::size_t t = 0; t < tones_.size(); ++t) {
        std::size_t v1 = t + 1 < tones_.size() ? tones_[t + 1].vertex : vertices_.size();
        std::size_t r1 = t + 1 < tones_.size() ? tones_[t + 1].rect : rects_.size();
        const Tone& tone = tones_[t];
        target.drawTriangles(std::span(vertices_).subspan(tone.vertex, v1 - tone.vertex), states);
        target.fillRects(std::span(rects_).subspan(tone.rect, r1 - tone.rect), tone.color, states);
    }
}

void FluidRenderer::Register(engine::ComponentRegistry& r) {
    r.add<FluidRenderer>("FluidRenderer")
        .field("cellSize", &FluidRenderer::cellSize)
        .field("radius", &FluidRenderer::radius)
        .field("outerThreshold", &FluidRenderer::outerThreshold)
        .field("outerColor", &FluidRenderer::outerColor)
        .field("innerThreshold", &FluidRenderer::innerThreshold)
        .field("innerColor", &FluidRenderer::innerColor)
        .field("highlight", &FluidRenderer::highlight)
        .field("dropCompany", &FluidRenderer::dropCompany)
        .field<int>("sortingOrder", &FluidRenderer::sortingOrder);
}
