#pragma once
#include <cstddef>
#include <deque>
#include <vector>

#include "platform/RenderTarget.h"
#include "platform/RendererComponent.h"

namespace engine {

class ComponentRegistry;

// A band left behind a moving object: it keeps where its object has been for the last `time`
// seconds and draws those points as a strip in one colour, `startWidth` wide at the object and
// narrowing (or widening) to `endWidth` at the oldest point, with rounded ends of `numCapVertices`.
class TrailRenderer : public RendererComponent {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time = 5.f;        // seconds a point is kept; 0 or less keeps none
    float startWidth = 1.f;  // world units, at the object
    float endWidth = 1.f;    // world units, at the oldest point
    Color color = Color::white();
    int numCapVertices = 0;  // extra vertices rounding each end
    float minVertexDistance = 0.1f;  // how far the object moves before a new point is kept
    bool emitting = true;    // off: no new points; the kept ones still age away

    void Clear();  // forgets every point
    // The kept points, oldest first (the object's present position is not among them).
    std::size_t positionCount() const { return points_.size(); }
    Vec2 GetPosition(std::size_t i) const { return points_[i].position; }
    // The strip as drawn, in world space: oldest first, the object's position last while emitting.
    std::vector<Vec2> linePoints() const;

    Rect bounds() const override;
    void draw(RenderTarget& target, const RenderStates& states) override;

    void LateUpdate() override;  // keeps the object's new position, drops the old ones

    static void Register(ComponentRegistry& r);

private:
    struct Point {
        Vec2 position;
        double time;
    };
    void expire();
    std::deque<Point> points_;
    std::vector<Vertex> vertices_;  // reused from frame to frame
    std::vector<int> indices_;
};

}  // namespace engine
