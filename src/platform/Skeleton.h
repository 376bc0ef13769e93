#pragma once
// Part of the game's own small skeletal-animation runtime (no package offers one).
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SkeletonData.h"
#include "platform/Vec2.h"

namespace engine {

// A bone as posed now: local values an animation writes, and the world transform made from them
// (skeleton space: the skeleton's origin, before its object's transform).
struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Skeleton-space transform: point' = [a b; c d] * point + (worldX, worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    void SetToSetupPose();
    Vec2 LocalToWorld(Vec2 p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }
    float WorldRotation() const;  // degrees of the bone's x axis in skeleton space
};

// A slot as posed now: the name of the attachment it shows (empty: nothing).
struct Slot {
    const SlotData* data = nullptr;
    std::string attachmentName;
};

// One posed instance of skeleton data: bones, slots and the skin that picks their pictures.
// A value: copies pose independently and share the data.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    // The whole skeleton's scale about its origin; scaleX = -1 faces it the other way.
    float scaleX = 1, scaleY = 1;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }  // drawing order, the first at the back
    const std::vector<Slot>& slots() const { return slots_; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();

    // Wears a copy of the skin (a composite made in code may go out of scope afterwards).
    void SetSkin(const Skin& skin);
    // Wears a skin of the data by name; false, wearing what it wore, when there is none.
    bool SetSkin(const std::string& skinName);
    const Skin* skin() const { return skin_ ? &*skin_ : nullptr; }

    // The picture a slot shows under a name: the worn skin's, else the default skin's; null if neither has one.
    const Attachment* GetAttachment(int slotIndex, const std::string& attachmentName) const;
    const Attachment* CurrentAttachment(int slotIndex) const;
    void SetAttachment(int slotIndex, const std::string& attachmentName);  // "" hides the slot
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);  // false: no such slot

    // Recomputes every bone's skeleton-space transform from the local pose and scaleX / scaleY.
    void UpdateWorldTransform();
    // The corners of a slot's picture in skeleton space (lower-left, lower-right, upper-right, upper-left
    // of the picture itself); empty when the slot shows nothing.
    std::optional<std::array<Vec2, 4>> AttachmentCorners(int slotIndex) const;
    // Skeleton-space box around every shown picture; empty (zero size at the origin) if none.
    Rect Bounds() const;

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::optional<Skin> skin_;
};

}  // namespace engine
