// Hand-written: no Debian library offers drag-scrolled lists for SDL2.
#include "platform/ScrollRect.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UISystem.h"

namespace engine {

GameObject& ScrollRect::viewportObject() const { return viewport ? *viewport : gameObject(); }

// Both outputs are written only on success, so callers must stop on false. Missing or destroyed
// content is logged once per component through reported_, because LateUpdate comes through here
// again and again. A missing screen rectangle for either object returns false without a log line.
bool ScrollRect::rects(Rect& view, Rect& contentRect) const {
    if (!content || content->destroyed() || !content->GetComponent<RectTransform>()) {
        if (!reported_)
            engine().log().error("scroll list \"" + gameObject().name +
                                 "\" has no content object with a RectTransform");
        reported_ = true;
        return false;
    }
    auto v = engine().ui().screenRect(viewportObject());
    auto c = engine().ui().screenRect(*content);
    if (!v || !c) return false;
    view = *v;
    contentRect = *c;
    return true;
}

// Takes screen pixels with y down. Content is dereferenced unchecked, so call this only after
// rects() has succeeded.
void ScrollRect::shiftContent(Vec2 d) {
    if (d.x == 0.f && d.y == 0.f) return;
    auto* rt = content->GetComponent<RectTransform>();
    // anchoredPosition lives in the parent's unscaled space, y up.
    Vec2 s{1.f, 1.f};
    if (content->parent())
        if (auto p = engine().ui().placement(*content->parent())) s = p->scale;
    // Dividing by the parent's scale turns pixels into its units, and y flips: at scale 2, a shift
    // of (10, 6) adds (5, -3). A zero scale gives no movement instead of a division by zero.
    rt->anchoredPosition += Vec2{s.x != 0.f ? d.x / s.x : 0.f, s.y != 0.f ? -d.y / s.y : 0.f};
}

namespace {

// The shift that keeps [pos, pos + size] covering [view, view + viewSize], or pins it to the start.
float limit(float pos, float size, float view, float viewSize) {
    if (size <= viewSize) return view - pos;
    // For a view of 100 at 0 and a size of 300, pos may lie in -200..0, so -250 returns 50. The
    // early return above keeps the lower bound below the upper one, as std::clamp requires.
    return std::clamp(pos, view + viewSize - size, view) - pos;
}

}  // namespace

void ScrollRect::scrollBy(Vec2 d) {
    Rect v, c;
    if (!rects(v, c)) return;
    Vec2 shift{};
    // The correction is worked out for the position after the drag. Content already at its left
    // end and dragged 30 further right gets 30 - 30 = 0.
    if (horizontal) shift.x = d.x + limit(c.x + d.x, c.w, v.x, v.w);
    if (vertical) shift.y = d.y + limit(c.y + d.y, c.h, v.y, v.h);
    shiftContent(shift);
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect v, c;
    if (!rects(v, c)) return {0.f, 1.f};
    Vec2 n{0.f, 1.f};
    if (c.w > v.w) n.x = std::clamp((v.x - c.x) / (c.w - v.w), 0.f, 1.f);
    // With a view of 100 at 0 and content of 300, c.y = 0 gives 200 / 200 = 1 (top) and c.y = -200
    // gives 0. Content that fits keeps the default, which also avoids dividing by zero.
    if (c.h > v.h) n.y = std::clamp((c.y - (v.y + v.h - c.h)) / (c.h - v.h), 0.f, 1.f);
    return n;
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
    Rect v, c;
    if (!rects(v, c)) return;
    n = {std::clamp(n.x, 0.f, 1.f), std::clamp(n.y, 0.f, 1.f)};
    Vec2 shift{};
    // Solves the formula of normalizedPosition() for the content's place, then subtracts where it
    // is now. Axes that are disabled or whose content fits are not shifted here.
    if (horizontal && c.w > v.w) shift.x = (v.x - n.x * (c.w - v.w)) - c.x;
    if (vertical && c.h > v.h) shift.y = (v.y + v.h - c.h + n.y * (c.h - v.h)) - c.y;
    shiftContent(shift);
    clamp();
}

// Passes the current x back in, so that only y changes.
void ScrollRect::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }

void ScrollRect::OnDisable() { engine().ui().forget(*this); }

void ScrollRect::registerType(ComponentRegistry& r) {
    r.add<ScrollRect>("ScrollRect")
        .object("content", &ScrollRect::content)
        .object("viewport", &ScrollRect::viewport)
        .field("horizontal", &ScrollRect::horizontal)
        .field("vertical", &ScrollRect::vertical);
}

}  // namespace engine
