/*
 * Sends solid collisions and trigger contacts alike to OnContact, which decides her fate by the
 * other object's tag and ignores contacts once the session is over. A deadly contact sets isDied
 * and reports LOSE to the session; the hero's touch sets _isWin and her win state but does not
 * change the session here. SwitchState records each change and passes it to the animator.
 */
#include "characters/Princess.h"

#include "characters/ForceLayers.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Prefab.h"
#include "platform/Rigidbody2D.h"
#include "play/LevelSession.h"

using GS = LevelSession::GAMESTATE;

void Princess::Start() {
    body = GetComponent<engine::Rigidbody2D>();
    auto& children = gameObject().children();
    fireEffect = children.size() > 1 ? children[1] : nullptr;
    if (_animator) _animator->SetBool("run", false);
}

void Princess::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) OnContact(*collision.gameObject);
}

void Princess::OnTriggerEnter2D(engine::Collider2D& other) { OnContact(other.gameObject()); }

void Princess::OnContact(engine::GameObject& other) {
    LevelSession* gm = LevelSession::Instance();
    if (gm && gm->gameState.over()) return;
    const std::string& tag = other.tag;
    auto& physics = engine().physics();
    if (tag == "Magma") {
        if (!isDied) {
            isDied = true;
            SwitchState(PlayerState::Die);
            if (auto prefab = engine::Prefab::Load(engine(), fireEffectPrefab)) {
                engine::InstantiateOptions at;
                at.position = gameObject().position();
                at.rotation = gameObject().rotation();
                engine::Instantiate(engine(), *prefab, at);
            }
            if (gm) gm->gameState.set(GS::LOSE);
        }
        // Turns off collisions between the two whole layers, not just between these two objects.
        physics.IgnoreLayerCollision(ForceLayers::Hero, ForceLayers::Lava);
    } else if ((tag == "Weight" || tag == "Rock" || tag == "Saw") &&
               other.position().y > gameObject().position().y + 0.5f && !isDied) {
        // Height separates a falling object from one beside her: with her at y = 2, a rock at 2.6
        // kills and one at 2.4 does not.
        isDied = true;
        SwitchState(PlayerState::Die);
        if (gm) gm->gameState.set(GS::LOSE);
    } else if (tag == "Hero") {
        _isWin = true;
        SwitchState(PlayerState::Win);
    }
}

// Repeating the current state does nothing, so "die" and "win" are not triggered twice in a row.
// The state is stored and traced even without an animator.
void Princess::SwitchState(PlayerState next) {
    if (next == state) return;
    state = next;
    engine().trace().event("force_princess", {{"state", stateName(state)}});
    if (!_animator) return;
    switch (state) {
        case PlayerState::Idle: _animator->SetBool("run", false); break;
        case PlayerState::Move: _animator->SetBool("run", true); break;
        case PlayerState::Die: _animator->SetTrigger("die"); break;
        case PlayerState::Win: _animator->SetTrigger("win"); break;
        case PlayerState::Crouch:
        case PlayerState::Jump:
        case PlayerState::Attack: break;  // never entered; she has no attack
    }
}

void Princess::Register(engine::ComponentRegistry& r) {
    r.add<Princess>("Princess")
        .component("_animator", &Princess::_animator)
        .field("fireEffectPrefab", &Princess::fireEffectPrefab);
}
