#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "characters/CharsBase.h"
#include "platform/Coroutine.h"

namespace engine {
class Animator;
class Engine;
}  // namespace engine

// The hostage of a rescue level, on the object named "Hostage_Female": she never moves, faces
// the hero, is rescued when his body touches her and dies in traps, lava, gas and arrows.
// Facing is the skeleton's horizontal scale: +1 faces right, -1 faces left.
class HostageManager : public CharsBase {
public:
    static constexpr const char* stridle = "idle";
    static constexpr const char* strWin = "win";
    static constexpr const char* strLose = "die";

    engine::Animator* hostageAnimator = nullptr;
    std::string str_antMove = "idle";
    engine::GameObject* pheart = nullptr;
    engine::GameObject* bloodeffect = nullptr;
    bool win = false;

    // Unset: her Animator, and children named "HostageHearts" and "HostageBlood".
    void Awake() override;
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void PlayWin();
    void PlayDie();

    // Dead by either way (a hazard's PlayDie or OnDie_).
    bool dead() const { return died_ || _charStage == CHAR_STATE::DIE; }

    // {"alive", "rescued"} of the level's hostage; null without one.
    static nlohmann::json report(engine::Engine& engine);
    static void Register(engine::ComponentRegistry& r);

private:
    void faceHero();
    void onComplete();
    engine::Coroutine appear();
    engine::Coroutine rescueFollowUp();

    bool died_ = false;
    std::shared_ptr<HostageManager*> self_ = std::make_shared<HostageManager*>(this);
};
