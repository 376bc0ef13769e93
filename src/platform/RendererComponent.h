#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Vec2.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class Renderer;

// What the renderer draws and watches for visibility: something with world bounds, drawn in
// order of sortingOrder (then creation). Subclasses that override Awake call this one's.
class RendererComponent : public Component {
public:
    int sortingOrder = 0;

    virtual Rect bounds() const = 0;  // world units
    bool isVisible() const { return visible_; }  // seen by some enabled camera at the last check

    // Draws through the camera onto the renderer, in logical pixels.
    virtual void draw(SDL_Renderer* renderer, const Camera& camera) = 0;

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
