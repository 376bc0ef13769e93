#pragma once
// Part of the game's own small skeletal-animation runtime (no package offers one).
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Animation.h"
#include "platform/Skin.h"

namespace engine {

class Log;
class Resources;

// A bone's setup pose, relative to its parent: position in world units, rotation in degrees.
struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// A place on a bone where a picture is drawn; slots draw in their order, the first at the back.
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty: nothing
};

// A skeleton asset as loaded (format in docs/skeletons.md): shared, never changed once made.
class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;  // parents before their children
    std::vector<SlotData> slots;  // drawing order
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    // Each gives null and one log line naming the source and the fault when the asset is unusable.
    static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& json, const std::string& source,
                                                        Log& log);
    static std::shared_ptr<const SkeletonData> FromText(const std::string& text, const std::string& source, Log& log);
    // By resource path, e.g. "skeletons/hero".
    static std::shared_ptr<const SkeletonData> Load(const Resources& resources, const std::string& path, Log& log);
    // No bones, no slots, no animations: what a component holds when its asset failed.
    static std::shared_ptr<const SkeletonData> Empty();

    int FindBoneIndex(const std::string& boneName) const;  // -1 if none
    int FindSlotIndex(const std::string& slotName) const;  // -1 if none
    const Skin* FindSkin(const std::string& skinName) const;
    const Animation* FindAnimation(const std::string& animationName) const;
    const Skin* DefaultSkin() const { return FindSkin("default"); }
};

}  // namespace engine
