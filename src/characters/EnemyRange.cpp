/*
 * Replays a finished attack as a new draw and breaks that draw off once it has lost its purpose.
 * OnMoveToTarget() starts the draw and sets redrawn_; FixedUpdate() then watches track 0 until the
 * attack completes, gives way to another animation or is swapped for idle. The first attack does
 * not set redrawn_, so it is left to run.
 */
#include "characters/EnemyRange.h"

#include "characters/HostageManager.h"
#include "characters/PlayerManager.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Rigidbody2D.h"
#include "platform/SkeletonAnimation.h"
#include "play/LevelSession.h"

void EnemyRange::Start() { EnemyBase::Start(); }

bool EnemyRange::attackEnded() const {
    if (!saPlayer) return false;
    const engine::TrackEntry* current = saPlayer->state().GetCurrent(0);
    return current && current->animationName() == str_Att && !current->loop && current->isComplete();
}

bool EnemyRange::targetLives() const {
    engine::GameObject* t = target.get(engine());
    if (!t) return false;
    // A hostage with no HostageManager on it or above it counts as living. A target of another
    // name is judged by the hero's state, and a missing hero counts as fallen.
    if (t->name == "Hostage_Female") {
        HostageManager* hostage = t->GetComponentInParent<HostageManager>();
        return !hostage || hostage->_charStage != CharsBase::CHAR_STATE::DIE;
    }
    PlayerManager* hero = PlayerManager::Instance();
    return hero && hero->pState != PlayerManager::P_STATE::DIE;
}

bool EnemyRange::levelOver() {
    LevelSession* gm = LevelSession::Instance();
    return gm && gm->gameState.over();
}

void EnemyRange::OnMoveToTarget() {
    // A finished attack holds its last pose, and playing it again would not restart it: the next
    // arrow needs a fresh draw.
    if (attackEnded() && !levelOver()) {
        // attackEnded() is true only with saPlayer set, so no further check is needed here.
        saPlayer->state().SetAnimation(0, str_Att, false);
        redrawn_ = true;
    }
    EnemyBase::OnMoveToTarget();
}

void EnemyRange::FixedUpdate() {
    EnemyBase::FixedUpdate();
    if (!redrawn_) return;
    const engine::TrackEntry* current = saPlayer ? saPlayer->state().GetCurrent(0) : nullptr;
    if (!current || current->animationName() != str_Att || current->isComplete()) {
        redrawn_ = false;
        return;
    }
    // No arrow after a fallen target or into a decided level.
    if (!dead() && (!targetLives() || levelOver())) {
        PlayAnim(str_idle, true);
        redrawn_ = false;
    }
}

void EnemyRange::Register(engine::ComponentRegistry& r) {
    auto b = r.add<EnemyRange>("EnemyRange");
    registerFields(b);
}
