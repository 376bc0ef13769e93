#pragma once
#include <string>

#include "characters/ForceCharacter.h"
#include "characters/ObjectRef.h"
#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/RaycastHit2D.h"

namespace engine {
class Animator;
class ComponentRegistry;
class Rigidbody2D;
}  // namespace engine

// The hero of the force-driven levels: pushed along by a force towards its goal (a chest, a coin
// or the princess), it turns at walls, climbs rocks, picks up a loose sword and fights goblins.
// It ends the level through the level controller's state and stops acting once that is set.
class Hero : public engine::Component {
public:
    using PlayerState = ForcePlayerState;

    engine::Animator* _animator = nullptr;
    engine::Rigidbody2D* body = nullptr;
    float speed = 15.f;
    PlayerState state = PlayerState::Idle;
    bool _isWin = false;
    bool reachTarget = false;
    engine::GameObject* fireEffect = nullptr;  // fourth child: the burn effect
    ObjectRef _princess, _coin, _sword, _chest;
    ObjectRef _target;  // set in the template, or chosen at the first run
    float moveHorizontal = 0.f;
    engine::RaycastHit2D _hitWall;
    bool isDied = false;
    bool hasWeapon = false;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The checks the first run repeats every half second.
    void SeekTarget();
    void SeekSword();
    // The forward probe: true when nothing blocks the way ahead.
    bool WayClear();
    // What touching an object of the level does, by its tag.
    void OnContact(engine::GameObject& other);
    void SwitchState(PlayerState next);

    static const char* stateName(PlayerState s) { return forceStateName(s); }
    static void Register(engine::ComponentRegistry& r);

private:
    bool levelOver() const { return forceLevelOver(); }
    void go(engine::GameObject& goal);
    void die();
    engine::Coroutine seekLoop();
    engine::Coroutine releaseSequence();
    engine::Coroutine winSequence();
};
