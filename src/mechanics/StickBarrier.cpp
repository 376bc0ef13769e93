/*
 * Runs a pin as a small state machine on two flags: beginMove says it is under way, moveBack says
 * which way. OnTouched only raises beginMove; FixedUpdate then calls MoveStickBarrie on each
 * physics step until arrival lowers it. Directional pins fly out by velocity and come back by
 * position, while free pins go both ways by position, in local or world coordinates as isMove2Pos
 * says. Leaving the view during play removes a pin that isn't on its way back and takes it off the
 * level's key pin list.
 */
#include "mechanics/StickBarrier.h"

#include <algorithm>

#include "play/GameSounds.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "play/LevelSession.h"
#include "play/LevelRoot.h"

namespace {

// Each approach step covers only a share of the remaining distance, so a pin nears its target
// without landing exactly on it; within these distances it counts as arrived.
constexpr float kArrivalLocal = 0.003f;
constexpr float kArrivalWorld = 0.03f;

const char* moveTypeName(StickBarrier::MOVETYPE t) {
    for (auto& [n, v] : engine::EnumNames<StickBarrier::MOVETYPE>::list())
        if (v == t) return n.c_str();
    return "RIGHT";
}

}  // namespace

const std::vector<std::pair<std::string, StickBarrier::MOVETYPE>>& engine::EnumNames<StickBarrier::MOVETYPE>::list() {
    using M = StickBarrier::MOVETYPE;
    // Built once and kept, so the references and the c_str() pointers taken from it stay valid.
    static const std::vector<std::pair<std::string, M>> names{
        {"RIGHT", M::RIGHT}, {"LEFT", M::LEFT}, {"UP", M::UP}, {"DOWN", M::DOWN}, {"FREE", M::FREE}};
    return names;
}

engine::Vec2 StickBarrier::direction(MOVETYPE type) {
    switch (type) {
        case MOVETYPE::RIGHT: return {1, 0};
        case MOVETYPE::LEFT: return {-1, 0};
        case MOVETYPE::UP: return {0, 1};
        case MOVETYPE::DOWN: return {0, -1};
        case MOVETYPE::FREE: break;
    }
    return {};
}

void StickBarrier::Awake() {
    if (!_rig2D) _rig2D = GetComponent<engine::Rigidbody2D>();
}

void StickBarrier::Start() {
    // A free pin keeps its authored vStartPos; a directional one returns to wherever the level put
    // it.
    if (_moveType != MOVETYPE::FREE) vStartPos = gameObject().localPosition();
}

void StickBarrier::FixedUpdate() {
    if (beginMove) MoveStickBarrie();
}

void StickBarrier::OnTouched() {
    if (beginMove) return;
    if (auto* s = GameSounds::Instance()) {
        s->PlaySound("acMoveStickClick");
        s->PlaySound("acMoveStick");
    }
    // A free pin frees the hero's way on its first start, whatever the sound settings.
    if (_moveType == MOVETYPE::FREE) removeFromKeyPins();
    // moveBack is left alone: a free pin resting at its far end still has it set, so this touch
    // sends it home.
    beginMove = true;
    engine().trace().event("pin_start", {{"name", gameObject().name}, {"type", moveTypeName(_moveType)}, {"back", moveBack}});
}

void StickBarrier::OnHitOtherStick() {
    // The way back is done by setting positions, so leftover velocity would keep pushing the pin
    // outwards.
    if (_rig2D) _rig2D->setVelocity({0, 0});
    // beginMove stays on, so the next physics step already heads for vStartPos.
    moveBack = true;
    if (auto* s = GameSounds::Instance()) s->PlaySound("acFoundOtherStick");
    engine().trace().event("pin_bounce", {{"name", gameObject().name}});
}

void StickBarrier::MoveStick(engine::Vec2 target) {
    // With a step of 0.02 s and moveSpeed 2, t is 0.04: the pin covers 4% of what is left and
    // slows as it nears. The clamp stops a high speed from overshooting the target.
    float t = std::clamp(engine().time().fixedDeltaTime * moveSpeed, 0.f, 1.f);
    engine::Vec2 p = gameObject().localPosition();
    gameObject().setLocalPosition(p + (target - p) * t);
}

void StickBarrier::MoveStick2Pos(engine::Vec2 target) {
    float t = std::clamp(engine().time().fixedDeltaTime * moveSpeed, 0.f, 1.f);
    engine::Vec2 p = gameObject().position();
    gameObject().setPosition(p + (target - p) * t);
}

void StickBarrier::MoveStickBarrie() {
    engine::GameObject& o = gameObject();
    if (_moveType != MOVETYPE::FREE) {
        if (!moveBack) {
            // Set again on every step, so contacts can't slow the pin for long. With moveSpeed 2 a
            // RIGHT pin gets (2 * 2, 0), that is 4 units a second.
            if (_rig2D) _rig2D->setVelocity(direction(_moveType) * (moveSpeed * speedAdd));
            return;
        }
        if (engine::Vec2::distance(o.localPosition(), vStartPos) <= kArrivalLocal) {
            // Both flags drop, so the next touch sends the pin outwards again.
            beginMove = moveBack = false;
        } else {
            MoveStick(vStartPos);
        }
        return;
    }
    if (!isMove2Pos) {
        if (moveBack) {
            if (engine::Vec2::distance(o.localPosition(), vStartPos) <= kArrivalLocal) beginMove = moveBack = false;
            else MoveStick(vStartPos);
        } else if (engine::Vec2::distance(o.localPosition(), vEndPos) <= kArrivalLocal) {
            // The pin rests here with moveBack on, which makes the next touch a return trip.
            beginMove = false;
            moveBack = true;
        } else {
            MoveStick(vEndPos);
        }
        return;
    }
    auto arrive = [this] {
        if (_rig2D) _rig2D->setVelocity({0, 0});
    };
    if (moveBack) {
        // In this mode vStartPos and vEndPos are read as world positions, not as local ones.
        if (engine::Vec2::distance(o.position(), vStartPos) <= kArrivalWorld) {
            beginMove = moveBack = false;
            arrive();
        } else {
            MoveStick2Pos(vStartPos);
        }
    } else if (engine::Vec2::distance(o.position(), vEndPos) <= kArrivalWorld) {
        beginMove = false;
        moveBack = true;
        arrive();
    } else {
        MoveStick2Pos(vEndPos);
    }
}

void StickBarrier::OnBecameInvisible() {
    LevelSession* gm = LevelSession::Instance();
    // A returning pin may leave the view and still come back, so it stays; removed_ makes the
    // removal happen once.
    if (!gm || gm->gameState != LevelSession::GAMESTATE::PLAYING || moveBack || removed_) return;
    removed_ = true;
    // Switched off, not destroyed, so report can still list it as removed.
    gameObject().setActive(false);
    removeFromKeyPins();
    engine().trace().event("pin_removed", {{"name", gameObject().name}});
}

void StickBarrier::removeFromKeyPins() {
    LevelSession* gm = LevelSession::Instance();
    if (!gm || !gm->levelRoot()) return;
    // Does nothing when the pin isn't listed, so a free pin can ask again on each later start.
    std::erase(gm->levelRoot()->lstAllStick, this);
}

void StickBarrier::SaveStartPos() {
    vStartPos = gameObject().localPosition();
    gameObject().setLocalPosition(vStartPos);
}

void StickBarrier::SaveEndPos() {
    vEndPos = gameObject().localPosition();
    // A start of exactly (0, 0) counts as unset and takes the end position.
    if (vStartPos == engine::Vec2{}) vStartPos = vEndPos;
    gameObject().setLocalPosition(vStartPos);
}

std::string StickBarrier::stateName() const {
    // Asked first, because a pin removed in flight still has beginMove on.
    if (removed_) return "removed";
    if (!beginMove) return "resting";
    return moveBack ? "returning" : "moving";
}

nlohmann::json StickBarrier::report(engine::Engine& engine) {
    nlohmann::json pins = nlohmann::json::array();
    for (auto& o : engine.objects()) {
        if (o->destroyed()) continue;
        for (StickBarrier* pin : o->GetComponents<StickBarrier>()) {
            engine::Vec2 p = o->position();
            pins.push_back({{"name", o->name}, {"state", pin->stateName()}, {"key", pin->key}, {"x", p.x}, {"y", p.y}});
        }
    }
    return pins;
}

nlohmann::json StickBarrier::keyPinsReport() {
    LevelSession* gm = LevelSession::Instance();
    // Null means there is no level to count in, as opposed to 0, when no key pins are left.
    if (!gm || !gm->levelRoot()) return nullptr;
    return gm->levelRoot()->lstAllStick.size();
}

void StickBarrier::Register(engine::ComponentRegistry& r) {
    r.add<StickBarrier>("StickBarrier")
        .field("key", &StickBarrier::key)
        .field("_moveType", &StickBarrier::_moveType)
        .component("_rig2D", &StickBarrier::_rig2D)
        .field("moveSpeed", &StickBarrier::moveSpeed)
        .field("isMove2Pos", &StickBarrier::isMove2Pos)
        .field("vStartPos", &StickBarrier::vStartPos)
        .field("vEndPos", &StickBarrier::vEndPos);
}
