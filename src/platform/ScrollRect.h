#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {

class ComponentRegistry;
class GameObject;

// A list moved by dragging: the `content` object (with a RectTransform) slides inside the
// viewport (the `viewport` object, else this one), held so that it always covers the viewport
// along the scrolled axes, or sits at the top-left when it is smaller. What is drawn below the
// viewport is clipped to it.
class ScrollRect : public Component {
public:
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;

    GameObject& viewportObject() const;

    // 0..1 on each axis: x 0 = left end, y 0 = bottom end (1 = top), as usual for scroll lists.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 p);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float x);

    // Moves the content by a pointer movement in screen pixels along the enabled axes, clamped.
    void scrollBy(Vec2 screenDelta);
    void clamp() { scrollBy({}); }

    void LateUpdate() override { clamp(); }  // content may have grown or shrunk
    void OnDisable() override;

    static void registerType(ComponentRegistry& r);

private:
    bool rects(Rect& view, Rect& content) const;
    void shiftContent(Vec2 screenDelta);
    mutable bool reported_ = false;
};

}  // namespace engine
