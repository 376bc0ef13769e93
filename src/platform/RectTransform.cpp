// Hand-written: the anchored-rectangle layout has no Debian library.
#include "platform/RectTransform.h"

#include "platform/ComponentRegistry.h"

namespace engine {

Rect RectTransform::layout(const Rect& parent) const {
    // Worked out with y up from the parent's lower-left corner, then flipped to the screen.
    Vec2 lo{anchorMin.x * parent.w, anchorMin.y * parent.h};
    Vec2 hi{anchorMax.x * parent.w, anchorMax.y * parent.h};
    Vec2 size = hi - lo + sizeDelta;
    Vec2 pivotAt = lo + Vec2::scale(hi - lo, pivot) + anchoredPosition;
    Vec2 min = pivotAt - Vec2::scale(size, pivot);
    return {parent.x + min.x, parent.y + parent.h - (min.y + size.y), size.x, size.y};
}

void RectTransform::registerType(ComponentRegistry& r) {
    r.add<RectTransform>("RectTransform")
        .field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("anchoredPosition", &RectTransform::anchoredPosition)
        .field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
