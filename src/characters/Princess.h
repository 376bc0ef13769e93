#pragma once
#include <string>

#include "characters/ForceCharacter.h"
#include "platform/Component.h"

namespace engine {
class Animator;
class ComponentRegistry;
class Rigidbody2D;
}  // namespace engine

// The princess of the force-driven levels: the hero's goal. Lava, or a weight, rock or saw coming
// down on her, kills her and loses the level; the hero reaching her wins it.
class Princess : public engine::Component {
public:
    using PlayerState = ForcePlayerState;

    engine::Animator* _animator = nullptr;
    engine::Rigidbody2D* body = nullptr;
    engine::GameObject* fireEffect = nullptr;  // second child: the burn effect
    // The template the burn effect is made from; its copy stays where she burnt.
    std::string fireEffectPrefab = "ForceBurn";
    PlayerState state = PlayerState::Idle;
    bool _isWin = false;
    bool isDied = false;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void OnContact(engine::GameObject& other);
    void SwitchState(PlayerState next);

    static const char* stateName(PlayerState s) { return forceStateName(s); }
    static void Register(engine::ComponentRegistry& r);
};
