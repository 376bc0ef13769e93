/*
 * Drives a goblin by a sideways force whose sign is moveHorizontal. A coroutine runs SeekTarget()
 * to choose that sign, and FixedUpdate() turns it into facing, animation state and force.
 * Collisions and triggers both end in OnContact(), which decides by tag between attack, death and
 * turning. isDied is kept apart from state: the flag alone stops the movement, while entering Die
 * through SwitchState() also schedules the removal of the object.
 */
#include "characters/Goblin.h"

#include <cmath>

#include "characters/ForceLayers.h"
#include "characters/Princess.h"
#include "play/GameSounds.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "play/LevelSession.h"

using engine::GameObject;
using engine::Vec2;
using GS = LevelSession::GAMESTATE;

namespace {

constexpr float kSeekDelay = 0.1f;
constexpr float kSeekEvery = 0.15f;
constexpr float kClimbForce = 150.f;
constexpr float kSightHeight = 0.5f;

}  // namespace

const std::vector<std::pair<std::string, Goblin::GoblinType>>& engine::EnumNames<Goblin::GoblinType>::list() {
    using T = Goblin::GoblinType;
    static const std::vector<std::pair<std::string, T>> names{
        {"NO_WEAPON", T::NO_WEAPON}, {"SWORD", T::SWORD}, {"BOW", T::BOW}};
    return names;
}

void Goblin::Awake() {
    body = GetComponent<engine::Rigidbody2D>();
    auto& children = gameObject().children();
    // The effect is found by its place, so the order of the children matters. With fewer than two
    // it stays null and lava shows no fire.
    fireEffect = children.size() > 1 ? children[1] : nullptr;
    if (runWayPoint) moveHorizontal = 1.f;
}

void Goblin::Start() {
    transformX = gameObject().position().x;
    // state already starts as Idle, so SwitchState(Idle) would return early and leave "run"
    // untouched.
    if (_animator) _animator->SetBool("run", false);
    StartCoroutine(seekLoop(), "SeekTarget");
}

engine::Coroutine Goblin::seekLoop() {
    co_await engine::WaitForSeconds(kSeekDelay);
    for (;;) {
        SeekTarget();
        co_await engine::WaitForSeconds(kSeekEvery);
    }
}

bool Goblin::CheckHitTarget(const GameObject& target) {
    Vec2 from = gameObject().position();
    Vec2 to = target.position();
    float distance = Vec2::distance(from, to);
    // A zero distance gives no direction to divide by; the target then counts as visible.
    if (distance <= 0.f) return false;
    // Only the Static layer is probed, so objects on the hero, goblin, lava and air layers do not
    // block sight. From (1, 0) to (4, 0) the ray has direction (1, 0) and length 3, ending at the
    // target.
    auto hit = engine().physics().Raycast(from, (to - from) / distance, distance,
                                          ForceLayers::mask(ForceLayers::Static));
    return static_cast<bool>(hit);
}

void Goblin::SeekTarget() {
    if (levelOver()) return;
    engine::Engine& e = engine();
    if (!_princess.get(e)) _princess = ObjectRef(e.FindWithTag("Princess"));
    if (!_hero.get(e)) _hero = ObjectRef(e.FindWithTag("Hero"));
    float x = gameObject().position().x;
    float y = gameObject().position().y;
    // The princess comes second, so her side overrides the hero's when both are visible. When
    // neither is, the old direction stays.
    for (GameObject* target : {_hero.get(e), _princess.get(e)}) {
        if (!target) continue;
        // For a goblin at y 1.0, a target at y 1.4 is close enough in height and one at 1.6 is
        // not.
        if (std::fabs(target->position().y - y) > kSightHeight || CheckHitTarget(*target)) continue;
        moveHorizontal = x > target->position().x ? -1.f : 1.f;
    }
    // A body pushed against a wall comes to rest at exactly the same x.
    if (moveHorizontal != 0.f && x == transformX) moveHorizontal = -moveHorizontal;
    transformX = x;
}

void Goblin::FixedUpdate() {
    if (levelOver() || _isWin || isDied || state == PlayerState::Attack) return;
    // Scale 1 faces left and -1 faces right; at zero the last facing is kept.
    if (moveHorizontal < 0.f) gameObject().setLocalScale({1.f, 1.f});
    else if (moveHorizontal > 0.f) gameObject().setLocalScale({-1.f, 1.f});
    SwitchState(moveHorizontal != 0.f ? PlayerState::Move : PlayerState::Idle);
    if (body) body->AddForce({moveHorizontal * speed, 0.f});
}

void Goblin::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->tag != "Rock") return;
    // The lift needs the Move state, so a goblin standing still against a rock is not raised.
    if (_isWin || isDied || state != PlayerState::Move) return;
    if (body) body->AddForce({0.f, kClimbForce});
}

void Goblin::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) OnContact(*collision.gameObject);
}

void Goblin::OnTriggerEnter2D(engine::Collider2D& other) { OnContact(other.gameObject()); }

void Goblin::OnContact(GameObject& other) {
    if (levelOver()) return;
    const std::string& tag = other.tag;
    auto& physics = engine().physics();
    // Judged by the two positions alone: for a goblin at y 1, a chest at y 2 is above and kills,
    // one at y 0.5 does nothing.
    bool above = other.position().y > gameObject().position().y;
    if (tag == "Princess") {
        if (isDied) return;  // a crushed or sawn goblin lies where it fell and harms nobody
        SwitchState(PlayerState::Attack);
        physics.IgnoreLayerCollision(ForceLayers::Hero, ForceLayers::Goblin);
        // Seeking has to stop as well, or the next SeekTarget() could set the direction that is
        // cleared here.
        StopCoroutine("SeekTarget");
        moveHorizontal = 0.f;
        StartCoroutine(levelEndSequence(ObjectRef(&other)), "LevelEnd");
    } else if (tag == "Magma") {
        // A goblin already sawn or crushed has isDied set, so lava neither burns it nor starts its
        // removal.
        if (!isDied) {
            isDied = true;
            SwitchState(PlayerState::Die);
            if (fireEffect) fireEffect->setActive(true);
        }
        physics.IgnoreLayerCollision(ForceLayers::Hero, ForceLayers::Lava);
    } else if (tag == "Saw") {
        // Only the flag is set, without entering Die: the goblin stops moving, but no "die"
        // trigger fires and destroyLater() does not start.
        isDied = true;
    } else if ((tag == "Chest" || tag == "Sword" || tag == "Rock" || tag == "Weight") && above) {
        isDied = true;
    } else if (tag == "ToxicCloud") {
        if (!isDied) {
            isDied = true;
            SwitchState(PlayerState::Die);
        }
    } else if (tag == "WayPoint") {
        // 1 becomes -1 and -1 becomes 1; a standing goblin (0) sets off to the left.
        moveHorizontal = moveHorizontal == -1.f ? 1.f : -1.f;
    }
}

engine::Coroutine Goblin::levelEndSequence(ObjectRef princess) {
    co_await engine::WaitForSeconds(1.0);
    if (auto* s = GameSounds::Instance()) s->PlaySound("acTakeSword");
    SwitchState(PlayerState::Idle);
    // A goblin that died meanwhile, or a level won meanwhile, leaves the princess alive.
    if (isDied) co_return;
    if (LevelSession::Instance() && !LevelSession::Instance()->gameState.set(GS::LOSE)) co_return;
    // The reference is resolved after the wait, since the princess may have been destroyed during
    // that second.
    if (GameObject* p = princess.get(engine()))
        if (auto* her = p->GetComponentInParent<Princess>()) her->SwitchState(Princess::PlayerState::Die);
}

void Goblin::GetDamage() {
    moveHorizontal = 0.f;
    if (isDied) return;
    isDied = true;
    SwitchState(PlayerState::Die);
    StartCoroutine(dieAgain(), "DieAgain");
}

// Does nothing while the state is still Die. It matters for a goblin struck during its attack on
// the princess: hit 0.4 s into it, the goblin enters Die, levelEndSequence() puts it back to Idle
// at 1.0 s, and this call restores Die at 1.4 s.
engine::Coroutine Goblin::dieAgain() {
    co_await engine::WaitForSeconds(1.0);
    SwitchState(PlayerState::Die);
}

engine::Coroutine Goblin::destroyLater() {
    co_await engine::WaitForSeconds(1.5);
    engine().Destroy(gameObject());
}

void Goblin::SwitchState(PlayerState next) {
    // Dropping a repeated state keeps triggers to one per change and keeps a second Die in a row
    // from starting another destroyLater().
    if (next == state) return;
    state = next;
    engine().trace().event("force_goblin", {{"name", gameObject().name}, {"state", stateName(state)}});
    switch (state) {
        case PlayerState::Idle:
            if (_animator) _animator->SetBool("run", false);
            break;
        case PlayerState::Move:
            if (_animator) _animator->SetBool("run", true);
            break;
        case PlayerState::Die:
            if (_animator) _animator->SetTrigger("die");
            StartCoroutine(destroyLater(), "Destroy");
            break;
        case PlayerState::Win:
            if (_animator) _animator->SetTrigger("win");
            break;
        case PlayerState::Attack:
            if (_animator) _animator->SetTrigger("attack");
            break;
        case PlayerState::Crouch:
        case PlayerState::Jump: break;
    }
}

void Goblin::Register(engine::ComponentRegistry& r) {
    r.add<Goblin>("Goblin")
        .component("_animator", &Goblin::_animator)
        .field("speed", &Goblin::speed)
        .field("runWayPoint", &Goblin::runWayPoint)
        .field("_currentType", &Goblin::_currentType);
}
