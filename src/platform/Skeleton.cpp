// Part of the game's own small skeletal-animation runtime (no package offers one).
#include "platform/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
}

// Resets only the local values. The world matrix stays as it was until
// Skeleton::UpdateWorldTransform() runs.
void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

// (a, c) is where the bone's x axis points in the world: a = 0, c = 1 gives 90 degrees. The result
// lies within -180..180.
float Bone::WorldRotation() const { return std::atan2(c, a) / kDegToRad; }

// Null data is replaced by the empty skeleton, so data_ can be used unchecked. Bones and slots
// point into the vectors of data_, which the shared pointer keeps alive.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(data ? std::move(data) : SkeletonData::Empty()) {
    bones_.reserve(data_->bones.size());
    for (const BoneData& b : data_->bones) bones_.push_back(Bone{&b});
    slots_.reserve(data_->slots.size());
    for (const SlotData& s : data_->slots) slots_.push_back(Slot{&s, {}});
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
    int i = data_->FindBoneIndex(name);
    // The pointer refers to an element of bones_, so it must not be used after the skeleton is
    // gone.
    return i < 0 ? nullptr : &bones_[i];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    int i = data_->FindSlotIndex(name);
    return i < 0 ? nullptr : &slots_[i];
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) s.attachmentName = s.data->attachment;
}

void Skeleton::SetSkin(const Skin& skin) { skin_ = skin; }

bool Skeleton::SetSkin(const std::string& skinName) {
    const Skin* s = data_->FindSkin(skinName);
    // An unknown name leaves the current skin in place.
    if (!s) return false;
    skin_ = *s;
    return true;
}

// The chosen skin is asked first and the default skin fills in what it lacks. An empty name means
// the slot shows nothing.
const Attachment* Skeleton::GetAttachment(int slotIndex, const std::string& attachmentName) const {
    if (attachmentName.empty()) return nullptr;
    if (skin_)
        if (const Attachment* a = skin_->GetAttachment(slotIndex, attachmentName)) return a;
    const Skin* fallback = data_->DefaultSkin();
    return fallback ? fallback->GetAttachment(slotIndex, attachmentName) : nullptr;
}

const Attachment* Skeleton::CurrentAttachment(int slotIndex) const {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(slots_.size())) return nullptr;
    return GetAttachment(slotIndex, slots_[slotIndex].attachmentName);
}

// An index out of range is ignored. The name is not checked here; one that no skin knows makes
// CurrentAttachment() return null.
void Skeleton::SetAttachment(int slotIndex, const std::string& attachmentName) {
    if (slotIndex >= 0 && slotIndex < static_cast<int>(slots_.size()))
        slots_[slotIndex].attachmentName = attachmentName;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    int i = data_->FindSlotIndex(slotName);
    if (i < 0) return false;
    slots_[i].attachmentName = attachmentName;
    return true;
}

// Goes through the bones once, so each parent must come before its children in the list; otherwise
// a child would use its parent's matrix from the previous update.
void Skeleton::UpdateWorldTransform() {
    for (Bone& bone : bones_) {
        float r = bone.rotation * kDegToRad;
        float cs = std::cos(r), sn = std::sin(r);
        // The local matrix, rotation times scale: 90 degrees with scales 2 and 1 gives la = 0, lb
        // = -1, lc = 2, ld = 0.
        float la = cs * bone.scaleX, lb = -sn * bone.scaleY, lc = sn * bone.scaleX, ld = cs * bone.scaleY;
        if (bone.data->parent < 0) {
            // The skeleton's own scale sits above every root, so a flip mirrors the whole pose.
            bone.a = scaleX * la;
            bone.b = scaleX * lb;
            bone.c = scaleY * lc;
            bone.d = scaleY * ld;
            bone.worldX = scaleX * bone.x;
            bone.worldY = scaleY * bone.y;
            continue;
        }
        const Bone& p = bones_[bone.data->parent];
        bone.a = p.a * la + p.b * lc;
        bone.b = p.a * lb + p.b * ld;
        bone.c = p.c * la + p.d * lc;
        bone.d = p.c * lb + p.d * ld;
        // A parent at (10, 0) turned by 90 degrees has a = 0, b = -1, c = 1, d = 0, so a child at
        // (5, 0) lands at (10, 5).
        bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
        bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
    }
}

std::optional<std::array<Vec2, 4>> Skeleton::AttachmentCorners(int slotIndex) const {
    const Attachment* a = CurrentAttachment(slotIndex);
    if (!a) return std::nullopt;
    const Bone& bone = bones_[slots_[slotIndex].data->bone];
    float hw = a->size.x * 0.5f, hh = a->size.y * 0.5f;
    // Corners run around the rectangle: a size of (4, 2) gives (-2, -1), (2, -1), (2, 1), (-2, 1).
    // Each is turned about the attachment's centre before the offset is added.
    std::array<Vec2, 4> local{Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{hw, hh}, Vec2{-hw, hh}};
    std::array<Vec2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = bone.LocalToWorld(a->offset + local[i].rotated(a->rotation));
    return out;
}

Rect Skeleton::Bounds() const {
    bool any = false;
    Vec2 lo{}, hi{};
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) {
        auto corners = AttachmentCorners(i);
        if (!corners) continue;
        for (Vec2 p : *corners) {
            // The first corner seeds both limits. Starting from zero would stretch the box to the
            // origin: corners from x = 5 to 9 must give width 4, not 9.
            if (!any) {
                lo = hi = p;
                any = true;
            }
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    // With no visible attachment this is a zero rectangle at the origin.
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
