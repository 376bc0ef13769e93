#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {

class Renderer;
class RenderTarget;
struct RenderStates;

// What the renderer draws and watches for visibility: something with world bounds, drawn in
// order of sortingOrder (then creation). Subclasses that override Awake call this one's.
class RendererComponent : public Component {
public:
    int sortingOrder = 0;

    virtual Rect bounds() const = 0;  // world units
    bool isVisible() const { return visible_; }  // seen by some enabled camera at the last check

    // Draws in world units onto the target; the states carry the camera's view of the world.
    virtual void draw(RenderTarget& target, const RenderStates& states) = 0;

    void Awake() override;
    ~RendererComponent() override;

protected:
    RendererComponent() = default;

private:
    friend class Renderer;
    Renderer* renderer_ = nullptr;
    std::uint64_t order_ = 0;  // creation order among renderers on one object
    bool visible_ = false;
};

}  // namespace engine
