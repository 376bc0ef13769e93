// Part of the game's own small skeletal-animation runtime (no package offers one).
#include "platform/SkeletonAnimation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"

namespace engine {

namespace {

// The skeletons an engine has read, by path: the guards of a level share one. One that failed is read
// (and reported) again.
struct ReadSkeletons {
    std::map<std::string, std::shared_ptr<const SkeletonData>> byPath;
};

}  // namespace

// Runs the whole start-up in order: find the data, rebuild the skeleton, bind the state to it, put
// on the skin, start the animation and pose once. A repeat call for the same path without
// overwrite returns the earlier result and leaves the running pose alone.
bool SkeletonAnimation::Initialize(bool overwrite) {
    if (loaded_ && !overwrite && loadedPath_ == skeletonData) return valid_;
    // Set before the load is tried, so a failed asset counts as loaded too; otherwise ensureLoaded
    // would try again and log an error every frame.
    loaded_ = true;
    loadedPath_ = skeletonData;
    std::shared_ptr<const SkeletonData> data;
    if (skeletonData.empty())
        engine().log().error("SkeletonAnimation on \"" + gameObject().name + "\" names no skeletonData");
    else {
        // Even with overwrite, data already read is reused: the pose and animation start over, but
        // the file is not read again.
        auto& read = engine().services().obtain<ReadSkeletons>();
        if (auto it = read.byPath.find(skeletonData); it != read.byPath.end()) {
            data = it->second;
        } else {
            data = SkeletonData::Load(engine().resources(), skeletonData, engine().log());
            if (data) read.byPath.emplace(skeletonData, data);
        }
    }
    valid_ = data != nullptr;
    skeleton_ = Skeleton(data);
    // The state is bound to the skeleton's own data, not to the local pointer, which is null after
    // a failed load.
    state_.SetData(skeleton_.sharedData());
    if (!valid_) return false;
    // An unknown skin is only logged; set-up goes on and still returns true.
    if (!initialSkin.empty() && !skeleton_.SetSkin(initialSkin))
        engine().log().error("skeleton \"" + skeletonData + "\" has no skin \"" + initialSkin + "\"");
    skeleton_.SetSlotsToSetupPose();
    if (!animationName.empty()) state_.SetAnimation(0, animationName, loop);
    // Posing here, not at the next Update, gives bounds() world transforms to work from straight
    // away.
    state_.Apply(skeleton_);
    skeleton_.UpdateWorldTransform();
    return true;
}

void SkeletonAnimation::ensureLoaded() {
    // Comparing paths lets game code swap skeletonData at run time; changing only initialSkin or
    // animationName causes no reload.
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
    // Order matters: time moves on, the animation writes local bone values, and only then are
    // world transforms built from them. A 0.02 s frame at timeScale 0.5 advances the state by 0.01
    // s.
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
    // The object may be rotated, so all four corners are transformed and a new upright box is put
    // around them: a 2 by 1 box turned by 90 degrees comes out 1 by 2.
    Vec2 lo = o.TransformPoint(corners[0]), hi = lo;
    for (int i = 1; i < 4; ++i) {
        Vec2 w = o.TransformPoint(corners[i]);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SkeletonAnimation::draw(RenderTarget& target, const RenderStates& states) {
    if (color.a <= 0.f) return;
    skeleton_.UpdateWorldTransform();
    const GameObject& o = gameObject();
    Rgba tint = Rgba::from(color);
    for (int i = 0; i < static_cast<int>(skeleton_.slots().size()); ++i) {
        auto corners = skeleton_.AttachmentCorners(i);
        if (!corners) continue;
        // Having corners means the slot shows a picture, so CurrentAttachment can be dereferenced
        // here.
        auto sprite = engine().renderer().sprite(skeleton_.CurrentAttachment(i)->image);
        if (!sprite) continue;
        // Parts are turned every which way, so each goes as two textured triangles; a mirrored
        // skeleton mirrors its corners, and the texture follows them.
        static constexpr std::array<Vec2, 4> kUv{Vec2{0, 1}, Vec2{1, 1}, Vec2{1, 0}, Vec2{0, 0}};
        std::array<Vertex, 4> v;
        for (int k = 0; k < 4; ++k) v[k] = Vertex{o.TransformPoint((*corners)[k]), tint, kUv[k]};
        // The bottom and left edges, measured on screen, give the size asked of the texture,
        // rounded up (40.2 becomes 41); a part under half a pixel either way is skipped.
        Vec2 s0 = states.toScreen(v[0].position);
        float w = (states.toScreen(v[1].position) - s0).length(), h = (s0 - states.toScreen(v[3].position)).length();
        if (w < 0.5f || h < 0.5f) continue;
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        target.drawTriangles(v, kQuad,
                             states.textured(*sprite, static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h))));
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
