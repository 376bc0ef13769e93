#pragma once
// Part of the game's own small skeletal-animation runtime (no package offers one).
#include <string>
#include <vector>

#include "platform/Vec2.h"

namespace engine {

class Skeleton;

// How a key's value goes on to the next key's: a straight line, or held until the next key.
enum class KeyCurve { Linear, Stepped };

struct FloatKey {
    float time = 0;
    float value = 0;
    KeyCurve curve = KeyCurve::Linear;
};

struct Vec2Key {
    float time = 0;
    Vec2 value{};
    KeyCurve curve = KeyCurve::Linear;
};

// From its time on, the slot shows the named attachment; an empty name hides the slot.
struct AttachmentKey {
    float time = 0;
    std::string attachment;
};

// A named moment of an animation, handed to the event listeners when play passes it.
struct AnimationEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Keys of one bone, relative to its setup pose: rotation in degrees added, translation added,
// scale multiplied. A bone without keys of a kind keeps that part of its pose.
struct BoneTimeline {
    int bone = -1;
    std::vector<FloatKey> rotate;
    std::vector<Vec2Key> translate;
    std::vector<Vec2Key> scale;
};

struct SlotTimeline {
    int slot = -1;
    std::vector<AttachmentKey> attachment;
};

// A named animation of one skeleton: keys sorted by time, events sorted by time.
class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<AnimationEvent> events;

    // Poses the keyed bones and slots at `time` (seconds into the animation), blended over what the
    // skeleton holds by `alpha` (1: the animation's pose; 0: unchanged). Attachments switch from alpha 0.5.
    void Apply(Skeleton& skeleton, float time, float alpha) const;

    // The value of keys at a time: the first key's before it, the last key's after it, linear or
    // stepped between. Empty keys give the neutral value passed in.
    static float Sample(const std::vector<FloatKey>& keys, float time, float neutral);
    static Vec2 Sample(const std::vector<Vec2Key>& keys, float time, Vec2 neutral);
    // The key in force at a time; null before the first one.
    static const AttachmentKey* Sample(const std::vector<AttachmentKey>& keys, float time);
};

}  // namespace engine
