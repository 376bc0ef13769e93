#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace engine {
class Animator;
class ComponentRegistry;
class Engine;
class GameObject;
class Rigidbody2D;
}  // namespace engine

// The treasure of a chest level: the hero touching it wins and opens it; lava reaching it
// first destroys it and loses the level. The opening plays on the lid's Animator (`saChest`)
// until the chest has a skeleton of its own.
class Chest : public engine::Component {
public:
    bool fallingChest = false;  // falls into place; not made the quest target
    bool hasDetect = false;     // lava has already reached it
    engine::GameObject* _pOpenChest = nullptr;
    engine::Animator* saChest = nullptr;
    std::string animOpen = "open";
    engine::Rigidbody2D* rig2d = nullptr;

    // What the report shows.
    bool opened() const { return opened_; }
    bool destroyed() const { return destroyed_; }

    engine::Coroutine IEOpenChest();
    // Starts `name` unless it is already the current one; the loop is the state's own.
    static void PlayAnim(engine::Animator* sa, const std::string& name, bool loop);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // {"opened", "destroyed"} of the level's chest (shown or not); null without one.
    static nlohmann::json report(engine::Engine& engine);

    static void Register(engine::ComponentRegistry& r);

private:
    void onAnimationComplete(const std::string& state);

    bool opened_ = false;
    bool destroyed_ = false;
    std::string completedState_;  // the state whose end was last reported
};
