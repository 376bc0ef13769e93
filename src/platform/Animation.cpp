// Part of the game's own small skeletal-animation runtime (no package offers one).
#include "platform/Animation.h"

#include <cmath>

#include "platform/Skeleton.h"

namespace engine {

namespace {

// Index of the last key at or before `time`; -1 before the first.
template <class K> int keyAt(const std::vector<K>& keys, float time) {
    // The keys must be sorted by time. Among keys at the same time the last one wins: with keys at
    // 0, 1, 1 and 2, time 1 gives index 2. An empty list starts with hi at -1 and so gives -1.
    int lo = 0, hi = static_cast<int>(keys.size()) - 1, found = -1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (keys[mid].time <= time) {
            found = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return found;
}

template <class K, class V> V sample(const std::vector<K>& keys, float time, V neutral) {
    if (keys.empty()) return neutral;
    int i = keyAt(keys, time);
    if (i < 0) return keys.front().value;
    // Past the last key there is nothing to blend towards, so its value is held whatever its
    // curve.
    if (i + 1 >= static_cast<int>(keys.size()) || keys[i].curve == KeyCurve::Stepped) return keys[i].value;
    const K& a = keys[i];
    const K& b = keys[i + 1];
    float span = b.time - a.time;
    // Between the keys (1, 10) and (3, 30), time 1.5 gives t = 0.25 and the value 15.
    float t = span > 0 ? (time - a.time) / span : 1.f;
    return a.value + (b.value - a.value) * t;
}

// The turn from one angle to another the short way round, so a fade never spins a bone.
float angleDelta(float from, float to) { return std::remainder(to - from, 360.f); }

}  // namespace

float Animation::Sample(const std::vector<FloatKey>& keys, float time, float neutral) {
    return sample(keys, time, neutral);
}

Vec2 Animation::Sample(const std::vector<Vec2Key>& keys, float time, Vec2 neutral) {
    return sample(keys, time, neutral);
}

const AttachmentKey* Animation::Sample(const std::vector<AttachmentKey>& keys, float time) {
    int i = keyAt(keys, time);
    return i < 0 ? nullptr : &keys[i];
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    if (alpha <= 0.f) return;
    auto& posed = skeleton.bones();
    for (const BoneTimeline& tl : bones) {
        // A timeline whose bone index this skeleton lacks is skipped, and the others still apply.
        if (tl.bone < 0 || tl.bone >= static_cast<int>(posed.size())) continue;
        Bone& bone = posed[tl.bone];
        const BoneData& setup = *bone.data;
        if (!tl.rotate.empty()) {
            float target = setup.rotation + Sample(tl.rotate, time, 0.f);
            // At full alpha the target is set as it is, since the short way round could end a
            // whole turn away from it. At alpha 0.5, going from 350 to 10 degrees turns by 20 *
            // 0.5 and gives 360.
            bone.rotation = alpha >= 1.f ? target : bone.rotation + angleDelta(bone.rotation, target) * alpha;
        }
        if (!tl.translate.empty()) {
            Vec2 target = Vec2{setup.x, setup.y} + Sample(tl.translate, time, Vec2{});
            bone.x += (target.x - bone.x) * alpha;
            bone.y += (target.y - bone.y) * alpha;
        }
        if (!tl.scale.empty()) {
            Vec2 target = Vec2::scale({setup.scaleX, setup.scaleY}, Sample(tl.scale, time, Vec2{1, 1}));
            bone.scaleX += (target.x - bone.scaleX) * alpha;
            bone.scaleY += (target.y - bone.scaleY) * alpha;
        }
    }
    // In a cross-fade whose two weights sum to 1, this hands the slots over at the halfway point.
    if (alpha < 0.5f) return;
    for (const SlotTimeline& tl : slots)
        if (const AttachmentKey* key = Sample(tl.attachment, time)) skeleton.SetAttachment(tl.slot, key->attachment);
}

}  // namespace engine
