/*
 * Places a sprite in the world: its four local corners come from the drawn size and the pivot and
 * go through the object's transform, for bounds, drawing and the picture key alike. The sprite is
 * fetched lazily, so a new spritePath takes effect at the next call that needs the picture.
 */
#include "platform/SpriteRenderer.h"

#include <algorithm>
#include <array>

#include "platform/Engine.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

namespace engine {

namespace {

// The four corners of the picture in the object's local space: lower-left, lower-right, upper-right, upper-left.
std::array<Vec2, 4> localCorners(Vec2 size, Vec2 pivot) {
    // A 2 x 1 picture with its pivot at the centre spans x from -1 to 1 and y from -0.5 to 0.5.
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    return {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
}

}  // namespace

std::shared_ptr<Sprite> SpriteRenderer::sprite() const {
    // A null result is remembered under its path too, so it is not asked for again until
    // spritePath changes.
    if (spritePath != loadedPath_) {
        loadedPath_ = spritePath;
        sprite_ = spritePath.empty() ? nullptr : engine().renderer().sprite(spritePath);
    }
    return sprite_;
}

void SpriteRenderer::setSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    // Both paths change together, or the next sprite() would see a difference and replace the
    // sprite given here.
    spritePath = loadedPath_ = sprite_ ? sprite_->path() : std::string();
}

Vec2 SpriteRenderer::drawnSize() const {
    if (size.x > 0.f && size.y > 0.f) return size;
    auto s = sprite();
    return s ? s->sizeInUnits() : Vec2{};
}

Rect SpriteRenderer::bounds() const {
    auto s = sprite();
    const GameObject& o = gameObject();
    if (!s) {
        Vec2 p = o.position();
        return {p.x, p.y, 0.f, 0.f};
    }
    auto corners = localCorners(drawnSize(), s->pivot);
    Vec2 lo = o.TransformPoint(corners[0]), hi = lo;
    // Once rotated, any corner can be the outermost: a 2 x 2 square turned by 45 degrees is about
    // 2.83 wide.
    for (int i = 1; i < 4; ++i) {
        Vec2 w = o.TransformPoint(corners[i]);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::pictureKey(PictureKey& key) const {
    auto s = sprite();
    key.add(spritePath).add(s.get()).add(color).add(flipX).add(flipY).add(wash);
    if (!s) return;
    // The transformed corners stand for position, rotation, scale, size and pivot at once; a
    // change draw() would show has to change the key.
    for (Vec2 c : localCorners(drawnSize(), s->pivot)) key.add(gameObject().TransformPoint(c));
}

void SpriteRenderer::draw(RenderTarget& target, const RenderStates& states) {
    auto s = sprite();
    if (!s || color.a <= 0.f) return;
    const GameObject& o = gameObject();
    auto corners = localCorners(drawnSize(), s->pivot);
    RenderTarget::Quad world;
    for (int i = 0; i < 4; ++i) world[i] = o.TransformPoint(corners[i]);
    target.drawSprite(*s, world, color, flipX, flipY, states, wash);
}

}  // namespace engine
