#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {

class ComponentRegistry;

// The anchored rectangle of a UI object, laid out inside its parent's rectangle.
// Anchors and pivot are fractions of the parent with y up (0 = bottom), as designers author
// them; anchoredPosition (pivot from the anchor reference point) and sizeDelta (size beyond
// the anchors' span) are in logical pixels, also y up.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100.f, 100.f};

    // The rectangle in the parent's space (screen convention: top-left corner, y down).
    Rect layout(const Rect& parent) const;
    // Stretches over the whole parent.
    void stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {};
        sizeDelta = {};
    }

    static void registerType(ComponentRegistry& r);
};

}  // namespace engine
