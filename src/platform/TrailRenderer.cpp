// Written by hand: the render target draws triangles but has no trails, so the strip is built here.
#include "platform/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/RenderTarget.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kThinnest = 1e-5f;  // a width below this draws nothing
}  // namespace

TrailRenderer::TrailRenderer() = default;
TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::Clear() { points_.clear(); }

// Points are added in time order, so the oldest is at the front and the loop can stop at the first
// one young enough. With time = 5 at second 12, points stamped before second 7 go.
void TrailRenderer::expire() {
    if (time <= 0.f) {
        points_.clear();
        return;
    }
    double now = engine().time().time;
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    expire();
    if (!emitting || time <= 0.f) return;
    Vec2 p = gameObject().position();
    // Measured from the last kept point, not from the last frame, so slow movement adds up: at
    // 0.04 a frame and a distance of 0.1, the third frame keeps a point. Once a resting object's
    // points have all aged away, the empty list takes its position again.
    if (points_.empty() || Vec2::distance(p, points_.back().position) >= minVertexDistance)
        points_.push_back({p, engine().time().time});
}

std::vector<Vec2> TrailRenderer::linePoints() const {
    std::vector<Vec2> out;
    out.reserve(points_.size() + 1);
    for (const Point& p : points_) out.push_back(p.position);
    if (emitting && time > 0.f) {
        Vec2 head = gameObject().position();
        // The head joins the strip to the object between kept points. It is left out when it sits
        // on the last point, which would make a segment without length.
        if (out.empty() || Vec2::distance(head, out.back()) > kThinnest) out.push_back(head);
    }
    return out;
}

Rect TrailRenderer::bounds() const {
    auto pts = linePoints();
    if (pts.empty()) {
        Vec2 p = gameObject().position();
        return {p.x, p.y, 0.f, 0.f};
    }
    Vec2 lo = pts[0], hi = pts[0];
    for (Vec2 p : pts) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Widths run linearly between the two ends, so the larger one bounds the whole strip and its
    // round caps.
    float half = 0.5f * std::max(std::fabs(startWidth), std::fabs(endWidth));
    return {lo.x - half, lo.y - half, hi.x - lo.x + 2 * half, hi.y - lo.y + 2 * half};
}

void TrailRenderer::draw(RenderTarget& target, const RenderStates& states) {
    auto pts = linePoints();
    const std::size_t n = pts.size();
    // Two points are also the least that the division by n - 1 below can take.
    if (n < 2 || color.a <= 0.f) return;
    Rgba tint = Rgba::from(color);
    vertices_.clear();
    indices_.clear();
    auto vertex = [&](Vec2 world) {
        vertices_.push_back(Vertex{world, tint, {}});
        return static_cast<int>(vertices_.size()) - 1;
    };
    auto triangle = [&](int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); };

    // Along the strip: the direction at each point is that of its neighbours.
    std::vector<Vec2> along(n);
    Vec2 last{1, 0};
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 d = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
        // When a path doubles back, as in (0,0), (1,0), (0,0), the middle point's neighbours
        // coincide and give no direction, so the one before it is kept.
        last = d.sqrLength() > kThinnest * kThinnest ? d.normalized() : last;
        along[i] = last;
    }
    std::vector<int> left(n), right(n);
    std::vector<float> half(n);
    for (std::size_t i = 0; i < n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n - 1);  // 0 at the oldest point, 1 at the object
        // With endWidth 0, startWidth 1 and five points, the half widths are 0, 0.125, 0.25, 0.375
        // and 0.5.
        half[i] = 0.5f * std::fabs(endWidth + (startWidth - endWidth) * u);
        Vec2 side{-along[i].y, along[i].x};
        left[i] = vertex(pts[i] + side * half[i]);
        right[i] = vertex(pts[i] - side * half[i]);
    }
    // Each stretch between two points is a four-sided piece split along the line from right[i] to
    // left[i + 1].
    for (std::size_t i = 0; i + 1 < n; ++i) {
        triangle(left[i], right[i], left[i + 1]);
        triangle(right[i], right[i + 1], left[i + 1]);
    }
    // Rounded ends: a fan from one side round the front to the other.
    auto cap = [&](std::size_t i, Vec2 forward) {
        // An end tapered to nothing has no side to round.
        if (numCapVertices <= 0 || half[i] < kThinnest) return;
        Vec2 side{-along[i].y, along[i].x};
        int centre = vertex(pts[i]);
        // Going from the left side to the right side round `forward`.
        float turn = Vec2::dot(forward, along[i]) >= 0.f ? 1.f : -1.f;
        // At the object `forward` agrees with the strip and the fan starts on the left; at the
        // oldest point it is opposite and the fan starts on the right.
        int prev = turn > 0.f ? left[i] : right[i];
        Vec2 from = turn > 0.f ? side : -side;
        for (int k = 1; k <= numCapVertices + 1; ++k) {
            int next;
            // The last step reuses the strip's own corner, so the cap meets the strip exactly. One
            // cap vertex thus gives two triangles, meeting at the point straight ahead.
            if (k == numCapVertices + 1) {
                next = turn > 0.f ? right[i] : left[i];
            } else {
                float a = kPi * static_cast<float>(k) / static_cast<float>(numCapVertices + 1);
                next = vertex(pts[i] + (from * std::cos(a) + forward * std::sin(a)) * half[i]);
            }
            triangle(centre, prev, next);
            prev = next;
        }
    };
    cap(n - 1, along[n - 1]);
    cap(0, -along[0]);
    target.drawTriangles(vertices_, indices_, states);
}

void TrailRenderer::Register(ComponentRegistry& r) {
    r.add<TrailRenderer>("TrailRenderer")
        .field("time", &TrailRenderer::time)
        .field("startWidth", &TrailRenderer::startWidth)
        .field("endWidth", &TrailRenderer::endWidth)
        .field("color", &TrailRenderer::color)
        .field("numCapVertices", &TrailRenderer::numCapVertices)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("emitting", &TrailRenderer::emitting)
        .field<int>("sortingOrder", &TrailRenderer::sortingOrder);
}

}  // namespace engine
