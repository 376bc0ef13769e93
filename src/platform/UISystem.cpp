// Hand-written: no Debian library offers anchored screen-space UI layout and hit testing for SDL2.
#include "platform/UISystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"

namespace engine {

namespace {

constexpr float kDragThreshold = 12.f;  // pixels a press may wander before it becomes a drag
const char* const kSystemFonts = "/usr/share/fonts/truetype/dejavu/";

// Keeps two things apart: `layout`, the rectangle before any scaling, and `scale` with `offset`,
// which turn a layout point q into the pixel scale * q + offset. Children are laid out in the
// first and inherit the second, so scaling a parent scales its whole subtree without laying it out
// anew.
UIPlacement place(const GameObject& o, const UIPlacement& parent) {
    UIPlacement p;
    auto* rt = o.GetComponent<RectTransform>();
    p.layout = rt ? rt->layout(parent.layout) : parent.layout;
    Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
    const Rect& L = p.layout;
    // Pivots count upwards and layout rows downwards, hence 1 - pivot.y: a pivot y of 1 is the top
    // edge, L.y.
    Vec2 at{L.x + pivot.x * L.w, L.y + (1.f - pivot.y) * L.h};
    Vec2 ls = o.localScale();
    Vec2 lp = o.localPosition();
    // local(q) = ls * q + b: scaled about the pivot, then moved (y up, so flipped)
    Vec2 b = at + Vec2{lp.x, -lp.y} - Vec2::scale(ls, at);
    p.scale = Vec2::scale(parent.scale, ls);
    // The parent's mapping applied to the local one. With the pivot at x = 100, a local scale of 2
    // and no move, b is -100, so x = 100 stays at 100 and x = 110 goes to 120.
    p.offset = Vec2::scale(parent.scale, b) + parent.offset;
    // A negative scale swaps the corners, so they are sorted below to keep the width and height
    // positive.
    float x0 = p.scale.x * L.x + p.offset.x, x1 = p.scale.x * (L.x + L.w) + p.offset.x;
    float y0 = p.scale.y * L.y + p.offset.y, y1 = p.scale.y * (L.y + L.h) + p.offset.y;
    p.screen = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    return p;
}

UIPlacement screenPlacement() {
    Rect s = Canvas::screen();
    return {s, {1.f, 1.f}, {}, s};
}

// No clip yet means `b` alone. Rectangles that do not meet give a size of zero, not a negative
// one: 0 to 100 against 150 to 200 has width 0.
std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// A scroll list's viewport clips what is below it.
bool clipsChildren(const GameObject& o) {
    // The viewport may be the scroll list's own object or a direct child of it; both are tested
    // from the viewport's side.
    if (auto* s = o.GetComponent<ScrollRect>(); s && s->enabled() && &s->viewportObject() == &o) return true;
    if (o.parent())
        if (auto* s = o.parent()->GetComponent<ScrollRect>(); s && s->enabled() && &s->viewportObject() == &o)
            return true;
    return false;
}

bool isTarget(const GameObject& o) {
    if (auto* img = o.GetComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
    if (auto* txt = o.GetComponent<Text>(); txt && txt->enabled() && txt->raycastTarget) return true;
    return false;
}

}  // namespace

void UISystem::FontClose::operator()(TTF_Font* f) const { TTF_CloseFont(f); }

UISystem::UISystem(Engine& e) : engine_(e) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) engine_.log().error(std::string("text is unavailable: ") + TTF_GetError());
}

UISystem::~UISystem() {
    // Fonts have to be closed before TTF_Quit. Left to the member's own destructor, they would be
    // closed after it.
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

// ---- layout ----

std::optional<UIPlacement> UISystem::placement(const GameObject& object) const {
    // Collects the objects from this one up to the nearest canvas, then places them from the top
    // down, since each needs its parent's placement. Without a canvas above, or with a destroyed
    // object on the way, there is no placement.
    std::vector<const GameObject*> chain;
    const GameObject* o = &object;
    for (; o; o = o->parent()) {
        if (o->destroyed()) return std::nullopt;
        if (o->GetComponent<Canvas>()) break;
        chain.push_back(o);
    }
    if (!o) return std::nullopt;
    UIPlacement p = screenPlacement();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) p = place(**it, p);
    return p;
}

std::optional<Rect> UISystem::screenRect(const GameObject& object) const {
    if (auto p = placement(object)) return p->screen;
    return std::nullopt;
}

void UISystem::visit(GameObject& o, const UIPlacement& parent, std::optional<Rect> clip, bool root,
                     std::vector<Node>& out) const {
    if (o.destroyed() || !o.activeSelf()) return;
    UIPlacement p = root ? parent : place(o, parent);
    // A parent goes in before its children, and so is drawn beneath them. The node takes the clip
    // from above it; its own viewport narrows the clip only for what follows below.
    out.push_back({&o, p, clip});
    if (clipsChildren(o)) clip = intersect(clip, p.screen);
    // A nested canvas is left to drawOrder, which starts from it as a root; following it here
    // would list its objects twice.
    for (GameObject* child : o.children())
        if (!child->GetComponent<Canvas>()) visit(*child, p, clip, false, out);
}

void UISystem::removeCanvas(Canvas& c) { std::erase(canvases_, &c); }

std::vector<UISystem::Node> UISystem::drawOrder() const {
    // Each object's first canvas, in the order of the objects' making within a sorting order.
    std::vector<Canvas*> canvases;
    for (Canvas* c : canvases_) {
        GameObject& o = c->gameObject();
        // Comparing with the first canvas keeps an object that has two from being walked twice.
        if (!o.destroyed() && o.GetComponent<Canvas>() == c && c->isActiveAndEnabled()) canvases.push_back(c);
    }
    // std::sort may reorder equals, so the id settles ties and the order holds from frame to
    // frame.
    std::sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->gameObject().id() < b->gameObject().id();
    });
    std::vector<Node> out;
    for (Canvas* c : canvases) visit(c->gameObject(), screenPlacement(), std::nullopt, true, out);
    return out;
}

// ---- pointer ----

GameObject* UISystem::raycast(Vec2 p) const {
    // Uses the drawing list backwards, so the object drawn last, on top, is found first.
    std::vector<Node> nodes = drawOrder();
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!isTarget(*it->object)) continue;
        // The clip counts too: a row scrolled out of its viewport cannot be pressed.
        if (it->place.screen.contains(p) && (!it->clip || it->clip->contains(p))) return it->object;
    }
    return nullptr;
}

bool UISystem::pointerOverUI() const { return raycast(engine_.input().pointerPosition()) != nullptr; }

bool UISystem::pointerInside(const GameObject& object) const {
    auto r = screenRect(object);
    return r && r->contains(engine_.input().pointerPosition());
}

// Drops the plain pointers held between press and release, so that a component can go away in the
// middle of a press.
void UISystem::forget(const Component& c) {
    if (pressed_ == &c) pressed_ = nullptr;
    if (scroll_ == &c) {
        scroll_ = nullptr;
        dragging_ = false;
    }
}

// A press picks a button and a scroll list as candidates, and movement decides between them: past
// the threshold the list scrolls and the button is let go. The release is tested separately from
// the press, so a tap that begins and ends in one frame still clicks.
void UISystem::processPointer(Input& input) {
    Vec2 p = input.pointerPosition();
    if (input.pointerDown()) {
        pressed_ = nullptr;
        scroll_ = nullptr;
        dragging_ = false;
        pressAt_ = last_ = p;
        if (GameObject* hit = raycast(p)) {
            // A label or picture inside a button presses the button.
            if (auto* b = hit->GetComponentInParent<Button>(); b && b->isActiveAndEnabled() && b->interactable)
                pressed_ = b;
            if (auto* s = hit->GetComponentInParent<ScrollRect>(); s && s->isActiveAndEnabled()) scroll_ = s;
        }
    } else if (input.pointerHeld() && scroll_) {
        if (!dragging_ && Vec2::distance(p, pressAt_) > kDragThreshold) {
            dragging_ = true;
            pressed_ = nullptr;  // a drag is not a click
            // Starts from the press, so the list catches up with the pointer: a first move of 15
            // pixels scrolls by all 15, not by the 3 past the threshold.
            last_ = pressAt_;
        }
        if (dragging_) {
            scroll_->scrollBy(p - last_);
            last_ = p;
        }
    }
    if (input.pointerUp()) {
        // The state is cleared before Click runs, so whatever the click sets off finds no press
        // under way. The button is not touched after that call.
        Button* b = pressed_;
        pressed_ = nullptr;
        scroll_ = nullptr;
        dragging_ = false;
        // Checked again because the button may have been switched off, or the pointer moved away,
        // since the press.
        if (b && b->isActiveAndEnabled() && b->interactable && pointerInside(b->gameObject())) {
            engine_.trace().event("ui_click", {{"object", b->gameObject().name}});
            b->Click();
        }
    }
}

// ---- drawing ----

void UISystem::draw(SDL_Renderer* r) {
    if (!r) return;
    for (const Node& n : drawOrder()) {
        if (n.clip) {
            SDL_Rect c{static_cast<int>(std::floor(n.clip->x)), static_cast<int>(std::floor(n.clip->y)),
                       static_cast<int>(std::ceil(n.clip->w)), static_cast<int>(std::ceil(n.clip->h))};
            if (c.w <= 0 || c.h <= 0) continue;  // SDL takes an empty clip as no clip at all
            SDL_RenderSetClipRect(r, &c);
        } else {
            SDL_RenderSetClipRect(r, nullptr);
        }
        GameObject& o = *n.object;
        if (auto* img = o.GetComponent<Image>(); img && img->enabled()) {
            auto* b = o.GetComponent<Button>();
            // The tint reaches only the picture on the button's own object. The text comes after
            // it, so a label on the same object lies on top.
            img->draw(r, n.place.screen, b && b->enabled() ? b->tint() : Color::white());
        }
        // The wrap width is the unscaled one, so scaling does not move line breaks: a box 200 wide
        // at scale 1.5 still wraps at 200. Mirrored objects keep readable text, as the sign is
        // dropped.
        if (auto* txt = o.GetComponent<Text>(); txt && txt->enabled())
            txt->draw(r, n.place.screen, {std::abs(n.place.scale.x), std::abs(n.place.scale.y)}, n.place.layout.w);
    }
    // A clip stays set on the renderer, so the last node's would cut whatever is drawn next.
    SDL_RenderSetClipRect(r, nullptr);
}

// ---- fonts ----

TTF_Font* UISystem::font(const std::string& name, bool bold, int pixelSize) {
    // Each name, weight and size has its own entry. The cache owns the font, so callers must not
    // close it.
    auto key = std::make_tuple(name, bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    auto& slot = fonts_[key];  // a failure is remembered too, so it is reported once
    if (!ttfReady_) return nullptr;
    std::string file = bold ? name + "-Bold" : name;
    std::vector<std::string> candidates;
    // Tried in order: the asset, the system font of that name, then plain DejaVu Sans. Bold "Foo"
    // looks for "Foo-Bold" in the first two.
    if (auto asset = engine_.resources().find("fonts/" + file, {".ttf", ".otf"})) candidates.push_back(asset->string());
    candidates.push_back(kSystemFonts + file + ".ttf");
    candidates.push_back(std::string(kSystemFonts) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"));
    std::error_code ec;
    for (auto& path : candidates) {
        // With an error code, a path that cannot be examined is skipped instead of throwing.
        if (!std::filesystem::is_regular_file(path, ec)) continue;
        if (TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize)) {
            slot.reset(f);
            return f;
        }
        engine_.log().error("cannot open font \"" + path + "\": " + TTF_GetError());
    }
    if (!slot) engine_.log().error("no font for \"" + file + "\" (install fonts-dejavu-core)");
    return slot.get();
}

// ---- authoring ----

void registerUIComponents(ComponentRegistry& r) {
    Canvas::registerType(r);
    RectTransform::registerType(r);
    Image::registerType(r);
    Text::registerType(r);
    Button::registerType(r);
    ScrollRect::registerType(r);
    Animator::registerType(r);
}

}  // namespace engine
