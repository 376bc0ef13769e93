/*
 * Moves the hero by a sideways force and settles the level by what he touches. A coroutine runs
 * SeekTarget() and SeekSword(), which only set moveHorizontal and reachTarget; FixedUpdate() reads
 * these to turn at walls, face, animate and push. Contacts of both kinds go to OnContact(), which
 * arms, kills or starts a delayed sequence. _isWin, isDied and the Attack state each hold
 * FixedUpdate() back, and the sequences later release the hero or report the win to LevelSession.
 */
#include "characters/Hero.h"

#include <cmath>

#include "characters/ForceLayers.h"
#include "characters/Goblin.h"
#include "play/Landing.h"
#include "play/GameSounds.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "play/LevelSession.h"

using engine::GameObject;
using engine::Vec2;
using GS = LevelSession::GAMESTATE;

namespace {

constexpr float kSeekDelay = 2.f;
constexpr float kSeekEvery = 0.5f;
constexpr float kClimbForce = 150.f;

bool blocksWay(const std::string& tag) { return tag == "Ground" || tag == "Pin" || tag == "Wall"; }

void setGameState(GS s) {
    if (LevelSession::Instance()) LevelSession::Instance()->gameState.set(s);
}

}  // namespace

void Hero::Awake() {
    body = GetComponent<engine::Rigidbody2D>();
    auto& children = gameObject().children();
    // Found by its place among the children; with fewer than four it stays null and lava shows no
    // fire.
    fireEffect = children.size() > 3 ? children[3] : nullptr;
    hasWeapon = false;
    reachTarget = false;
}

void Hero::Start() {
    // Fired directly because state already starts as Idle, and SwitchState(Idle) would return
    // before reaching the animator.
    if (_animator) _animator->SetTrigger("Idle");
    // The goals are looked up even when the template names the target: the release after a fight
    // wins only once every goal is gone, and a preset target must not make them look gone already.
    engine::Engine& e = engine();
    _coin = ObjectRef(e.FindWithTag("Coin"));
    _sword = ObjectRef(e.FindWithTag("Sword"));
    _princess = ObjectRef(e.FindWithTag("Princess"));
    _chest = ObjectRef(e.FindWithTag("Chest"));
    // A preset target is kept; otherwise a chest is preferred to a coin and a coin to the
    // princess. The choice is not made again when the target disappears.
    if (!_target.isSet()) _target = _chest.isSet() ? _chest : _coin.isSet() ? _coin : _princess;
    StartCoroutine(seekLoop(), "SeekTarget");
}

engine::Coroutine Hero::seekLoop() {
    co_await engine::WaitForSeconds(kSeekDelay);
    for (;;) {
        SeekTarget();
        // Runs after SeekTarget() so that a sword at the hero's height overrides the direction
        // just chosen. Once picked up, the sword no longer resolves and the goal decides again.
        SeekSword();
        co_await engine::WaitForSeconds(kSeekEvery);
    }
}

bool Hero::WayClear() {
    float sx = gameObject().localScale().x;
    Vec2 p = gameObject().position();
    // Scale 1 faces left, so -sx points ahead. At x 2 with sx 1 the ray starts at 1.65 and runs
    // left to 1.15, half a unit above the hero's position. A hit blocks only if its tag is Ground,
    // Pin or Wall.
    _hitWall = engine().physics().Raycast({p.x - 0.35f * sx, p.y + 0.5f}, {-sx, 0.f}, 0.5f,
                                          ForceLayers::mask(ForceLayers::Static));
    return !_hitWall || !blocksWay(_hitWall.collider->gameObject().tag);
}

void Hero::go(GameObject& goal) {
    // Means that a goal has been chosen, not that it has been reached; FixedUpdate() turns at
    // walls only once this is set.
    reachTarget = true;
    moveHorizontal = gameObject().position().x <= goal.position().x ? 1.f : -1.f;
}

void Hero::SeekTarget() {
    if (levelOver()) return;
    GameObject* goal = _target.get(engine());
    if (!goal) return;
    Vec2 p = gameObject().position();
    Vec2 g = goal->position();
    const std::string& tag = goal->tag;
    Landing* gems = goal->GetComponent<Landing>();  // a gem, coin or chest landed on the ground
    if (tag == "Coin") {
        // A coin still falling, or lying higher than the hero, is left alone.
        if (WayClear() && gems && gems->isGround && p.y >= g.y) go(*goal);
    } else if (tag == "Chest") {
        // A chest may lie up to 0.5 above the hero: from y 1.0 he goes for one at 1.4 but not for
        // one at 1.6.
        if (gems && gems->isGround && p.y >= g.y - 0.5f && WayClear()) go(*goal);
    } else if (tag == "Princess") {
        // A princess within 3 units and below y -2 needs only a clear way; elsewhere she has to be
        // hit by one of the side probes below.
        if (Vec2::distance(p, g) <= 3.f && g.y < -2.f) {
            if (WayClear()) go(*goal);
            return;
        }
        float sx = gameObject().localScale().x;
        int mask = ForceLayers::mask(ForceLayers::Hero);
        auto& physics = engine().physics();
        // The two probes look ahead and behind on the Hero layer, each ending 1.35 from the hero's
        // centre. The tag is compared because other objects on that layer can be hit too.
        auto front = physics.Raycast({p.x - 0.35f * sx, p.y + 0.5f}, {-sx, 0.f}, 1.f, mask);
        auto back = physics.Raycast({p.x + 0.35f * sx, p.y + 0.5f}, {sx, 0.f}, 1.f, mask);
        bool seen = (front && front.collider->gameObject().tag == "Princess") ||
                    (back && back.collider->gameObject().tag == "Princess");
        if (seen) go(*goal);
    }
}

void Hero::SeekSword() {
    if (levelOver()) return;
    GameObject* sword = _sword.get(engine());
    if (!sword) return;
    Vec2 p = gameObject().position();
    Vec2 s = sword->position();
    // Height is the only condition; neither distance nor a wall in between is considered.
    if (std::fabs(p.y - s.y) >= 0.5f) return;
    moveHorizontal = p.x > s.x ? -1.f : 1.f;
    reachTarget = true;
}

void Hero::FixedUpdate() {
    if (levelOver() || _isWin || isDied || state == PlayerState::Attack) return;
    float sx = gameObject().localScale().x;
    Vec2 p = gameObject().position();
    // A much shorter probe than WayClear(), covering 0.3 to 0.4 ahead, so the hero turns only when
    // he is almost at the wall. It overwrites the same _hitWall.
    _hitWall = engine().physics().Raycast({p.x - 0.3f * sx, p.y + 0.5f}, {-sx, 0.f}, 0.1f,
                                          ForceLayers::mask(ForceLayers::Static));
    if (_hitWall && blocksWay(_hitWall.collider->gameObject().tag) && reachTarget)
        moveHorizontal = moveHorizontal == 1.f ? -1.f : 1.f;
    // Facing is set after the turn so that the next step's probe looks away from the wall; with
    // the old facing it would hit again and reverse the hero back.
    if (moveHorizontal < 0.f) gameObject().setLocalScale({1.f, 1.f});
    else if (moveHorizontal > 0.f) gameObject().setLocalScale({-1.f, 1.f});
    SwitchState(moveHorizontal != 0.f ? PlayerState::Move : PlayerState::Idle);
    if (body) body->AddForce({moveHorizontal * speed, 0.f});
}

void Hero::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) OnContact(*collision.gameObject);
}

void Hero::OnTriggerEnter2D(engine::Collider2D& other) { OnContact(other.gameObject()); }

void Hero::OnCollisionStay2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || collision.gameObject->tag != "Rock") return;
    if (_isWin || isDied || state != PlayerState::Move) return;
    if (body) body->AddForce({0.f, kClimbForce});
}

// Covers lava, saws and gas. It leaves the level's state alone, so each caller reports the loss
// itself.
void Hero::die() {
    isDied = true;
    SwitchState(PlayerState::Die);
    if (auto* s = GameSounds::Instance()) s->PlaySound("acPrincessDie");
}

void Hero::OnContact(GameObject& other) {
    if (levelOver()) return;
    const std::string& tag = other.tag;
    auto& physics = engine().physics();
    if (tag == "Sword") {
        hasWeapon = true;
        // A zero direction lets FixedUpdate() leave Move for Idle, which then fires the armed
        // trigger because hasWeapon is already set.
        moveHorizontal = 0.f;
        if (_animator) {
            _animator->SetBool("run", false);
            _animator->SetBool("runSword", true);
        }
        engine().Destroy(other);
    } else if (tag == "Goblin") {
        Goblin* goblin = other.GetComponentInParent<Goblin>();
        if (goblin && goblin->isDied) return;  // a dead goblin is only an obstacle
        if (hasWeapon) {
            bool goblinLeft = other.position().x < gameObject().position().x;
            gameObject().setLocalScale({goblinLeft ? 1.f : -1.f, 1.f});
            // Attack holds the hero in place until releaseSequence() ends it about a second later.
            SwitchState(PlayerState::Attack);
            // GetDamage() sets isDied at once, so touching the same goblin again ends at the check
            // above.
            if (goblin) goblin->GetDamage();
            if (auto* s = GameSounds::Instance()) s->PlaySound("acFight");
            StartCoroutine(releaseSequence(), "Release");
        } else {
            isDied = true;
            if (goblin) goblin->SwitchState(Goblin::PlayerState::Attack);
            SwitchState(PlayerState::Die);
            if (auto* s = GameSounds::Instance()) s->PlaySound("acHeroDie");
            setGameState(GS::LOSE);
        }
        // Calls off a win that is still waiting: with a coin touched at 0 s and a goblin at 0.6 s,
        // winSequence() finds _isWin false at 1.0 s and stops.
        _isWin = false;
    } else if (tag == "Coin" || tag == "Chest") {
        // Stops the hero at once, while the level is won only after winSequence() has waited a
        // second.
        _isWin = true;
        StartCoroutine(winSequence(), "Win");
        if (auto* s = GameSounds::Instance())
            for (int i = 0; i < s->clipCount("acCoinApear"); ++i) s->PlaySound("acCoinApear", i);
    } else if (tag == "Princess") {
        _isWin = true;
        StartCoroutine(winSequence(), "Win");
    } else if (tag == "Magma") {
        if (!isDied) {
            die();
            if (fireEffect) fireEffect->setActive(true);
            // This applies to the whole pair of layers, not just to this hero and this piece of
            // lava.
            physics.IgnoreLayerCollision(ForceLayers::Hero, ForceLayers::Lava);
            setGameState(GS::LOSE);
        } else {
            physics.IgnoreLayerCollision(ForceLayers::Hero, ForceLayers::Lava);
        }
    } else if (tag == "Saw") {
        if (!isDied) {
            die();
            setGameState(GS::LOSE);
        }
    } else if (tag == "ToxicCloud" && !_isWin) {
        // Gas is passed over once a goal has been touched, so it cannot spoil a win that is
        // waiting.
        if (isDied) {
            physics.IgnoreLayerCollision(ForceLayers::Hero, ForceLayers::Air);
        } else {
            die();
            setGameState(GS::LOSE);
        }
    }
}

// The sequences check the level's state again: a level lost while they wait stays lost.
engine::Coroutine Hero::releaseSequence() {
    co_await engine::WaitForSeconds(0.5);
    if (auto* s = GameSounds::Instance()) s->PlaySound("acTakeSword");
    co_await engine::WaitForSeconds(0.5);
    if (levelOver()) co_return;
    engine::Engine& e = engine();
    // The fight wins the level only if no princess, coin or chest is left; otherwise Idle ends the
    // Attack state and FixedUpdate() moves the hero again.
    if (!_princess.get(e) && !_coin.get(e) && !_chest.get(e)) {
        SwitchState(PlayerState::Win);
        setGameState(GS::WIN);
    } else {
        SwitchState(PlayerState::Idle);
    }
}

engine::Coroutine Hero::winSequence() {
    co_await engine::WaitForSeconds(1.0);
    // _isWin may have been cleared by a goblin, or the level lost to a hazard, during the wait.
    if (!_isWin || levelOver()) co_return;
    SwitchState(PlayerState::Win);
    moveHorizontal = 0.f;
    setGameState(GS::WIN);
}

void Hero::SwitchState(PlayerState next) {
    if (next == state) return;
    state = next;
    engine().trace().event("force_hero", {{"state", stateName(state)}, {"armed", hasWeapon}});
    // The state is stored and traced even without an animator, since the movement and contact
    // rules depend on it.
    if (!_animator) return;
    switch (state) {
        case PlayerState::Idle: _animator->SetTrigger(hasWeapon ? "IdleSword" : "Idle"); break;
        case PlayerState::Move: _animator->SetTrigger(hasWeapon ? "runSword" : "run"); break;
        case PlayerState::Die: _animator->SetTrigger("die"); break;
        case PlayerState::Win: _animator->SetTrigger("win"); break;
        case PlayerState::Attack: _animator->SetTrigger("attackSword"); break;
        case PlayerState::Crouch:
        case PlayerState::Jump: break;
    }
}

void Hero::Register(engine::ComponentRegistry& r) {
    r.add<Hero>("Hero")
        .component("_animator", &Hero::_animator)
        .field("speed", &Hero::speed)
        .custom("_target", "object",
                [](engine::Component& c, const nlohmann::json& j, engine::ComponentRegistry::Context& ctx) -> std::string {
                    // Null leaves the target unset, and Start() then chooses one.
                    if (j.is_null()) return {};
                    if (!j.is_string()) return "expected an object name, got " + j.dump();
                    auto* hero = static_cast<Hero*>(&c);
                    // The lookup is put off because the named object may not exist yet while this
                    // one is being read. The name is copied, but ctx is held by reference and must
                    // outlive the fixups.
                    ctx.fixups.push_back([hero, name = j.get<std::string>(), &ctx] {
                        hero->_target = ObjectRef(ctx.findObject ? ctx.findObject(name) : nullptr);
                    });
                    return {};
                });
}
