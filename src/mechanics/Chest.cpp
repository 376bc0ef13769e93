/*
 * Decides a chest level by what enters the chest's trigger first. On the hero's touch the session
 * is set to WIN, the body is frozen and a coroutine starts the opening animation after 0.2
 * seconds; Update then notices the end of that animation and shows the opened object.
 * HeroLife::OnWin is called twice along this path, at the touch and at the animation's end. Lava
 * instead hides the chest and kills the hero.
 */
#include "mechanics/Chest.h"

#include "play/HeroLife.h"
#include "play/ObjectPooler.h"
#include "play/ObjectPoolerManager.h"
#include "play/GameSounds.h"
#include "platform/Animator.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "play/LevelSession.h"
#include "play/LevelRoot.h"
#include "play/Utils.h"

using GS = LevelSession::GAMESTATE;

// A body on the chest's own object replaces the one set in the level data; without one, the loaded
// value stays.
void Chest::OnEnable() {
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) rig2d = rb;
}

void Chest::Start() {
    LevelRoot* level = LevelRoot::Instance();
    if (level && level->questType == LevelRoot::QUEST_TYPE::OPEN_CHEST && !fallingChest)
        level->trTarget = &gameObject();
}

// The animator has no completion call of its own: the end of a non-looping pass is noticed here.
void Chest::Update() {
    if (!saChest) return;
    const std::string& state = saChest->currentState();
    const engine::AnimatorState* s = saChest->findState(state);
    // Normalized time 1 is the end of one pass. A state seen at 0.9, 1.0 and 1.1 is reported once,
    // at 1.0, because completedState_ then holds its name; the mark is cleared only after another
    // state has been seen.
    if (!s || s->loop || saChest->normalizedTime() < 1.f) {
        if (state != completedState_) completedState_.clear();
        return;
    }
    if (completedState_ == state) return;
    completedState_ = state;
    onAnimationComplete(state);
}

void Chest::onAnimationComplete(const std::string& state) {
    if (state != animOpen) return;
    if (_pOpenChest) _pOpenChest->setActive(true);
    engine().trace().event("chest", {{"name", gameObject().name}, {"state", "open"}});
    if (HeroLife::Instance()) HeroLife::Instance()->OnWin(true);
}

void Chest::OnTriggerEnter2D(engine::Collider2D& other) {
    LevelSession* gm = LevelSession::Instance();
    HeroLife* hero = HeroLife::Instance();
    const std::string& tag = other.gameObject().tag;
    if (tag == Utils::TAG_LAVA) {
        // Lava costs the level only on its first contact, while the hero is still playing and the
        // level is not won.
        if (!hasDetect && hero && hero->pState == HeroLife::P_STATE::PLAYING &&
            !(gm && gm->gameState == GS::WIN)) {
            gameObject().setActive(false);
            destroyed_ = true;
            engine().trace().event("chest", {{"name", gameObject().name}, {"state", "destroyed"}});
            hero->OnPlayerDie(false, "chest destroyed");
            if (ObjectPoolerManager* pools = ObjectPoolerManager::Instance()) {
                engine::GameObject* fx = pools->effectDestroyPooler->GetPooledObject();
                fx->setPosition(other.gameObject().position());
                fx->setActive(true);
            }
        }
        // Set even when the contact did no harm, so later lava contacts cannot destroy the chest
        // either.
        hasDetect = true;
        return;
    }
    if (tag == "BodyPlayer") {
        // When the session refuses the change to WIN, nothing of the opening happens. Without a
        // session the chest opens all the same.
        if (gm && !gm->gameState.set(GS::WIN, "chest")) return;
        if (rig2d) rig2d->setConstraints(engine::RigidbodyConstraints2D::FreezePosition);
        if (hero) hero->OnWin(true);
        if (auto* s = GameSounds::Instance()) s->PlaySound("acOpenChest");
        opened_ = true;
        engine().trace().event("chest", {{"name", gameObject().name}, {"state", "opening"}});
        StartCoroutine(IEOpenChest(), "IEOpenChest");
    }
}

engine::Coroutine Chest::IEOpenChest() {
    co_await engine::WaitForSeconds(0.2);
    PlayAnim(saChest, animOpen, false);
}

void Chest::PlayAnim(engine::Animator* sa, const std::string& name, bool loop) {
    (void)loop;
    if (sa && sa->currentState() != name) sa->Play(name);
}

nlohmann::json Chest::report(engine::Engine& engine) {
    // Only the first chest found on an object not yet destroyed is reported; further ones are
    // ignored.
    for (auto& o : engine.objects())
        if (!o->destroyed())
            if (auto* chest = o->GetComponent<Chest>())
                return {{"opened", chest->opened()}, {"destroyed", chest->destroyed()}};
    return nullptr;
}

void Chest::Register(engine::ComponentRegistry& r) {
    r.add<Chest>("Chest")
        .field("fallingChest", &Chest::fallingChest)
        .object("_pOpenChest", &Chest::_pOpenChest)
        .component("saChest", &Chest::saChest)
        .field("animOpen", &Chest::animOpen)
        .component("rig2d", &Chest::rig2d);
}
