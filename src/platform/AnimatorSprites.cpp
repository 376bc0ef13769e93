/*
 * Mirrors an animator's current state onto a SpriteRenderer by looking the state's name up in a
 * map of sprite paths. Awake finds the two components, LateUpdate compares the state name with the
 * one last shown, and show applies a change. The map is consulted only when the state changes, so
 * an edit to the entry of the state on show is not picked up until another state has been shown.
 */
#include "platform/AnimatorSprites.h"

#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace engine {

void AnimatorSprites::Awake() {
    renderer_ = GetComponent<SpriteRenderer>();
    if (!animator) animator = GetComponent<Animator>();
}

// After the animator's Update, so the picture matches the state of this frame.
void AnimatorSprites::LateUpdate() {
    if (!renderer_ || !animator) return;
    // An animator with no state yet has an empty name, equal to the initial shown_; first_ forces
    // one pass through show even so.
    if (!first_ && animator->currentState() == shown_) return;
    first_ = false;
    show();
}

void AnimatorSprites::show() {
    shown_ = animator->currentState();
    auto it = sprites.find(shown_);
    renderer_->setEnabled(it != sprites.end());
    if (it != sprites.end()) renderer_->spritePath = it->second;
}

void AnimatorSprites::Register(ComponentRegistry& r) {
    r.add<AnimatorSprites>("AnimatorSprites")
        .component("animator", &AnimatorSprites::animator)
        .custom("sprites", "list",
                [](Component& c, const nlohmann::json& j, ComponentRegistry::Context&) -> std::string {
                    if (!j.is_object()) return "expected an object of state names to sprite paths, got " + j.dump();
                    // Filled aside, so that a bad entry leaves the component's present sprites
                    // untouched.
                    std::map<std::string, std::string> out;
                    for (auto& [state, path] : j.items()) {
                        if (!path.is_string()) return "the sprite of state \"" + state + "\" must be a path";
                        out[state] = path.get<std::string>();
                    }
                    static_cast<AnimatorSprites&>(c).sprites = std::move(out);
                    return {};
                });
}

}  // namespace engine
