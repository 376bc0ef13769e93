/*
 * Runs the hostage's rescue and death from what enters her trigger. The hero's body wins the level
 * and starts PlayWin(), whose follow-up shows the hearts and plays str_Win; the completion
 * listener then moves on to the looping str_Win2 and calls OnWin() on the hero again. A hazard
 * leads to PlayDie(), with the loss passed through the hero if there is one and through her own
 * OnDie_() if not.
 */
#include "characters/HostageManager.h"

#include "characters/PlayerManager.h"
#include "play/GameSounds.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SkeletonAnimation.h"
#include "play/LevelSession.h"
#include "play/LevelRoot.h"
#include "play/Utils.h"

namespace {
bool heroInPlay() {
    PlayerManager* hero = PlayerManager::Instance();
    return hero && hero->alive();
}
bool levelWon() {
    return LevelSession::Instance() && LevelSession::Instance()->gameState == LevelSession::GAMESTATE::WIN;
}
}  // namespace

void HostageManager::Awake() {
    CharsBase::Awake();
    // References set beforehand are kept; the lookups only fill those left empty.
    if (!hostageAnimator) hostageAnimator = GetComponent<engine::Animator>();
    if (!pheart) pheart = gameObject().FindDescendant("HostageHearts");
    if (!bloodeffect) bloodeffect = gameObject().FindDescendant("HostageBlood");
}

void HostageManager::Start() {
    StartCoroutine(appear(), "appear");
    if (LevelRoot::Instance()) LevelRoot::Instance()->trTarget = &gameObject();
    if (saPlayer) {
        // The listener holds a weak pointer instead of this, so a completion that arrives after
        // the hostage is gone does nothing.
        std::weak_ptr<HostageManager*> weak = self_;
        saPlayer->state().AddCompleteListener([weak](int, engine::TrackEntry&) {
            if (auto self = weak.lock()) (*self)->onComplete();
        });
    }
    // With no hero in the level, the hostage becomes the session's follow target instead.
    if (PlayerManager::Instance()) faceHero();
    else if (LevelSession::Instance()) LevelSession::Instance()->gTargetFollow = gameObject().handle();
}

engine::Coroutine HostageManager::appear() {
    co_await engine::WaitForSeconds(0.5);
    if (auto* s = GameSounds::Instance()) s->PlaySound("acPrincessApear");
}

void HostageManager::faceHero() {
    PlayerManager* hero = PlayerManager::Instance();
    if (!hero || !saPlayer) return;
    // Flips the skeleton, not the object: a hostage at x 4 with the hero at x 1 gets -1, and equal
    // positions give 1.
    saPlayer->skeleton().scaleX = gameObject().position().x > hero->gameObject().position().x ? -1.f : 1.f;
}

void HostageManager::onComplete() {
    engine::TrackEntry* current = saPlayer ? saPlayer->state().GetCurrent(0) : nullptr;
    // The listener hears other animations finish too; only the end of str_Win on track 0 counts.
    if (!current || current->animationName() != str_Win) return;
    saPlayer->state().SetAnimation(0, str_Win2, true);
    if (PlayerManager::Instance()) PlayerManager::Instance()->OnWin(true);
}

void HostageManager::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    LevelSession* gm = LevelSession::Instance();
    if (o.tag == "BodyPlayer") {
        // If the session refuses the win, for instance because the level is already lost, no
        // rescue is played.
        if (gm && !gm->gameState.set(LevelSession::GAMESTATE::WIN, "hostage")) return;
        if (PlayerManager::Instance()) PlayerManager::Instance()->OnWin(true);
        PlayWin();
        return;
    }
    bool hazard = o.tag == Utils::TAG_LAVA || o.tag == "Trap_Other" || o.name == "arrow" || o.tag == Utils::TAG_GAS;
    if (!hazard || levelWon()) return;
    if (PlayerManager::Instance()) {
        // Once the hero is dead, further hazards neither kill him again nor replay her death.
        if (!heroInPlay()) return;
        PlayerManager::Instance()->OnPlayerDie(false, "hostage");
        PlayDie();
    } else {
        // Without a hero nobody else ends the level: her death does.
        PlayDie();
        OnDie_(false);
    }
    if (o.tag == "arrow") o.setActive(false);
}

void HostageManager::PlayWin() {
    // The hero's body can enter the trigger more than once; the rescue is played for the first
    // time only.
    if (win) return;
    if (hostageAnimator) hostageAnimator->SetTrigger("Win");
    StartCoroutine(rescueFollowUp(), "rescueFollowUp");
    win = true;
    faceHero();
    engine().trace().event("hostage", {{"name", gameObject().name}, {"what", "rescued"}});
    if (auto* s = GameSounds::Instance()) s->PlaySound("acPrincessSave");
}

engine::Coroutine HostageManager::rescueFollowUp() {
    co_await engine::WaitForSeconds(0.3);
    // str_Win depends on the hearts: without pheart, or with it already showing, the animation is
    // not started and onComplete() has nothing to follow.
    if (pheart && !pheart->activeSelf()) {
        pheart->setActive(true);
        if (saPlayer) saPlayer->state().SetAnimation(0, str_Win, false);
    }
}

// Marks and shows the death but does not end the level; that is left to the caller.
void HostageManager::PlayDie() {
    died_ = true;
    if (saPlayer) saPlayer->state().SetAnimation(0, str_Lose, false);
    if (skull) skull->setActive(true);
    if (bloodeffect) bloodeffect->setActive(true);
    if (hostageAnimator) hostageAnimator->SetTrigger("Die");
    engine().trace().event("hostage", {{"name", gameObject().name}, {"what", "killed"}});
}

// Describes the first hostage found among the objects not destroyed, and gives null when there is
// none.
nlohmann::json HostageManager::report(engine::Engine& engine) {
    for (auto& o : engine.objects())
        if (!o->destroyed())
            if (auto* h = o->GetComponent<HostageManager>()) return {{"alive", !h->dead()}, {"rescued", h->win}};
    return nullptr;
}

void HostageManager::Register(engine::ComponentRegistry& r) {
    auto b = r.add<HostageManager>("HostageManager");
    registerFields(b);
    b.component("hostageAnimator", &HostageManager::hostageAnimator)
        .object("pheart", &HostageManager::pheart)
        .object("bloodeffect", &HostageManager::bloodeffect);
}
