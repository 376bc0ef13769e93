#pragma once
// Part of the game's own small skeletal-animation runtime (no package offers one).
#include <memory>
#include <string>

#include "platform/AnimationState.h"
#include "platform/RendererComponent.h"
#include "platform/Skeleton.h"

namespace engine {

class ComponentRegistry;

// A skeleton on an object: loads `skeletonData` (a resource path such as "skeletons/hero"), wears
// `initialSkin`, starts `animationName` on track 0, advances its state by the frame time times
// `timeScale` every Update and draws the posed pictures at the object's transform.
// An asset that cannot be loaded is reported once; the component then holds an empty skeleton.
class SkeletonAnimation : public RendererComponent {
public:
    std::string skeletonData;
    std::string initialSkin;
    std::string animationName;
    bool loop = true;
    float timeScale = 1;
    Color color = Color::white();  // tints every part

    // Loads the asset named by skeletonData if not yet loaded (or, with overwrite, again), then sets
    // up skin and animation. False when the asset is unusable. Listeners survive a reload.
    bool Initialize(bool overwrite = false);
    bool valid() const { return valid_; }

    // Both load the asset first when needed.
    Skeleton& skeleton();
    AnimationState& state();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    Rect bounds() const override;  // world units; the object's position when nothing is shown
    void draw(RenderTarget& target, const RenderStates& states) override;

    static void Register(ComponentRegistry& r);

private:
    void ensureLoaded();

    Skeleton skeleton_{nullptr};
    AnimationState state_{nullptr};
    std::string loadedPath_;
    bool loaded_ = false;
    bool valid_ = false;
};

}  // namespace engine
