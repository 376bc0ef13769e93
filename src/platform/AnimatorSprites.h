#pragma once
#include <map>
#include <string>

#include "platform/Component.h"

namespace engine {

class Animator;
class ComponentRegistry;
class SpriteRenderer;

// Shows the picture of an animator's current state on the SpriteRenderer of its object: a
// picture per state instead of a skeleton. A state it has no picture for hides the renderer.
// The animator is its own object's unless `animator` names another object's.
class AnimatorSprites : public Component {
public:
    Animator* animator = nullptr;
    std::map<std::string, std::string> sprites;  // state name -> sprite resource path

    const std::string& shownState() const { return shown_; }

    void Awake() override;
    void LateUpdate() override;

    static void Register(ComponentRegistry& r);

private:
    void show();

    SpriteRenderer* renderer_ = nullptr;
    std::string shown_;
    bool first_ = true;
};

}  // namespace engine
