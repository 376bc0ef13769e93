// Part of the game's own small skeletal-animation runtime (no package offers one).
#include "platform/SkeletonAnimation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <SDL.h>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"

namespace engine {

bool SkeletonAnimation::Initialize(bool overwrite) {
    if (loaded_ && !overwrite && loadedPath_ == skeletonData) return valid_;
    loaded_ = true;
    loadedPath_ = skeletonData;
    std::shared_ptr<const SkeletonData> data;
    if (skeletonData.empty())
        engine().log().error("SkeletonAnimation on \"" + gameObject().name + "\" names no skeletonData");
    else
        data = SkeletonData::Load(engine().resources(), skeletonData, engine().log());
    valid_ = data != nullptr;
    skeleton_ = Skeleton(data);
    state_.SetData(skeleton_.sharedData());
    if (!valid_) return false;
    if (!initialSkin.empty() && !skeleton_.SetSkin(initialSkin))
        engine().log().error("skeleton \"" + skeletonData + "\" has no skin \"" + initialSkin + "\"");
    skeleton_.SetSlotsToSetupPose();
    if (!animationName.empty()) state_.SetAnimation(0, animationName, loop);
    state_.Apply(skeleton_);
    skeleton_.UpdateWorldTransform();
    return true;
}

void SkeletonAnimation::ensureLoaded() {
    if (!loaded_ || loadedPath_ != skeletonData) Initialize(true);
}

Skeleton& SkeletonAnimation::skeleton() {
    ensureLoaded();
    return skeleton_;
}

AnimationState& SkeletonAnimation::state() {
    ensureLoaded();
    return state_;
}

void SkeletonAnimation::Awake() {
    RendererComponent::Awake();
    state_.SetLog(&engine().log());
}

void SkeletonAnimation::Update() {
    ensureLoaded();
    state_.Update(engine().time().deltaTime * timeScale);
    state_.Apply(skeleton_);
    skeleton_.UpdateWorldTransform();
}

// Game code may turn the skeleton (scaleX) after this Update ran; the drawn pose follows it.
void SkeletonAnimation::LateUpdate() { skeleton_.UpdateWorldTransform(); }

Rect SkeletonAnimation::bounds() const {
    const GameObject& o = gameObject();
    Rect local = skeleton_.Bounds();
    if (local.w <= 0.f && local.h <= 0.f) {
        Vec2 p = o.position();
        return {p.x, p.y, 0.f, 0.f};
    }
    std::array<Vec2, 4> corners{Vec2{local.x, local.y}, Vec2{local.x + local.w, local.y},
                                Vec2{local.x + local.w, local.y + local.h}, Vec2{local.x, local.y + local.h}};
    Vec2 lo = o.TransformPoint(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vec2 w = o.TransformPoint(corners[i]);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SkeletonAnimation::draw(SDL_Renderer* renderer, const Camera& camera) {
    if (color.a <= 0.f) return;
    skeleton_.UpdateWorldTransform();
    const GameObject& o = gameObject();
    SDL_Color tint = toSdlColor(color);
    for (int i = 0; i < static_cast<int>(skeleton_.slots().size()); ++i) {
        auto corners = skeleton_.AttachmentCorners(i);
        if (!corners) continue;
        auto sprite = engine().renderer().sprite(skeleton_.CurrentAttachment(i)->image);
        if (!sprite) continue;
        std::array<Vec2, 4> screen;
        for (int k = 0; k < 4; ++k) screen[k] = camera.WorldToScreenPoint(o.TransformPoint((*corners)[k]));
        float w = (screen[1] - screen[0]).length(), h = (screen[0] - screen[3]).length();
        if (w < 0.5f || h < 0.5f) continue;
        SDL_Texture* t = sprite->texture(renderer, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
        if (!t) continue;
        // Parts are turned every which way, so each goes as two textured triangles; a mirrored
        // skeleton mirrors its corners, and the texture follows them.
        static constexpr std::array<SDL_FPoint, 4> kUv{SDL_FPoint{0, 1}, SDL_FPoint{1, 1}, SDL_FPoint{1, 0},
                                                       SDL_FPoint{0, 0}};
        std::array<SDL_Vertex, 4> v;
        for (int k = 0; k < 4; ++k) v[k] = SDL_Vertex{SDL_FPoint{screen[k].x, screen[k].y}, tint, kUv[k]};
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, t, v.data(), 4, kQuad, 6);
    }
}

void SkeletonAnimation::Register(ComponentRegistry& r) {
    r.add<SkeletonAnimation>("SkeletonAnimation")
        .field("skeletonData", &SkeletonAnimation::skeletonData, true)
        .field("initialSkin", &SkeletonAnimation::initialSkin)
        .field("animationName", &SkeletonAnimation::animationName)
        .field("loop", &SkeletonAnimation::loop)
        .field("timeScale", &SkeletonAnimation::timeScale)
        .field<int>("sortingOrder", &SkeletonAnimation::sortingOrder)
        .field("color", &SkeletonAnimation::color);
}

void registerSkeletonComponents(ComponentRegistry& r) { SkeletonAnimation::Register(r); }

}  // namespace engine
