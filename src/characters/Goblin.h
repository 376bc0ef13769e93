#pragma once
#include "characters/ForceCharacter.h"
#include "characters/ObjectRef.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Coroutine.h"

namespace engine {
class Animator;
class Rigidbody2D;
}  // namespace engine

// A goblin of the force-driven levels: it walks or patrols between way points, walks at the hero
// or the princess when it sees them on its own height, turns round when it got stuck, and dies
// by the armed hero's blow, lava, saws, gas, or what falls on it. Reaching the princess loses the level.
class Goblin : public engine::Component {
public:
    using PlayerState = ForcePlayerState;
    enum class GoblinType { NO_WEAPON = 0, SWORD = 1, BOW = 2 };

    engine::Animator* _animator = nullptr;
    engine::Rigidbody2D* body = nullptr;
    float speed = 25.f;
    PlayerState state = PlayerState::Idle;
    bool _isWin = false;
    engine::GameObject* fireEffect = nullptr;  // second child: the burn effect
    ObjectRef _princess, _hero;
    float moveHorizontal = 0.f;
    bool runWayPoint = false;  // patrols from the start
    float transformX = 0.f;    // x at the last check
    GoblinType _currentType = GoblinType::NO_WEAPON;
    bool isDied = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The check repeated every 0.15 s.
    void SeekTarget();
    // True when level geometry stands between the goblin and the target.
    bool CheckHitTarget(const engine::GameObject& target);
    void OnContact(engine::GameObject& other);
    void GetDamage();
    void SwitchState(PlayerState next);

    static const char* stateName(PlayerState s) { return forceStateName(s); }
    static void Register(engine::ComponentRegistry& r);

private:
    bool levelOver() const { return forceLevelOver(); }
    engine::Coroutine seekLoop();
    engine::Coroutine levelEndSequence(ObjectRef princess);
    engine::Coroutine dieAgain();
    engine::Coroutine destroyLater();
};

template <> struct engine::EnumNames<Goblin::GoblinType> {
    static const std::vector<std::pair<std::string, Goblin::GoblinType>>& list();
};
