/*
 * Sorts what a gem runs into by the tag of the other object: lava counts the gem off the session's
 * total and switches it off, the hero's body wins the level, ground sets the landing flag, and
 * other tags outside the silent list sound a chime. The chime index is picked once on waking and
 * shared by the delayed first chime and the later touches.
 */
#include "mechanics/Gems.h"

#include "play/HeroLife.h"
#include "play/ObjectPooler.h"
#include "play/ObjectPoolerManager.h"
#include "play/GameSounds.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "play/LevelSession.h"
#include "play/Utils.h"

namespace {
void chime(engine::Component& gem, int index) {
    gem.engine().trace().event("unit_sound", {{"unit", gem.gameObject().name}, {"clip", "acCoinApear"}, {"index", index}});
    if (auto* s = GameSounds::Instance()) s->PlaySound("acCoinApear", index);
}

bool silentFor(const std::string& tag) {
    return tag == "Untagged" || tag == Utils::TAG_LAVA || tag == Utils::TAG_STONE || tag == "Player";
}
}  // namespace

void Gems::Awake() {
    Unit::Awake();
    // Without a sound manager no chime is chosen and none plays.
    if (auto* s = GameSounds::Instance()) {
        _ranIndex = s->nextIndex("acCoinApear");
        PlaySoundApear(_ranIndex);
    }
    isGround = false;
}

void Gems::PlaySoundApear(int index) { StartCoroutine(soundApear(index), "PlaySoundApear"); }

engine::Coroutine Gems::soundApear(int index) {
    co_await engine::WaitForSeconds(0.1);
    chime(*this, index);
}

void Gems::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    // With totalGems at 1, this loss brings it to 0 and a living hero dies, unless the level is
    // already won. The count drops before the trace event, so the event carries the reduced
    // number, or null without a session.
    if (o.tag == Utils::TAG_LAVA) {
        LevelSession* gm = LevelSession::Instance();
        HeroLife* hero = HeroLife::Instance();
        if (gm) {
            gm->totalGems -= 1;
            if (gm->totalGems <= 0 && hero && hero->alive() && gm->gameState != LevelSession::GAMESTATE::WIN)
                hero->OnPlayerDie(false, "gems burned");
        }
        engine().trace().event("gem_lost", {{"unit", gameObject().name},
                                            {"totalGems", gm ? nlohmann::json(gm->totalGems) : nlohmann::json()}});
        gameObject().setLayer(0);
        gameObject().setActive(false);
        // A draw of 0 to 10 shows the effect, placed at the lava object's position rather than the
        // gem's.
        int r = engine().random().Range(0, 100);
        if (r <= 10) {
            ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
            if (!pools) return;
            engine::GameObject* fx = pools->effectDestroyPooler->GetPooledObject();
            fx->setPosition(o.position());
            fx->setActive(true);
        }
    } else if (o.tag == "BodyPlayer") {
        if (HeroLife::Instance()) HeroLife::Instance()->OnWin(true);
    } else if (o.tag == "Ground") {
        isGround = true;
    } else if (!silentFor(o.tag)) {
        chime(*this, _ranIndex);
    }
}

void Gems::Register(engine::ComponentRegistry& r) {
    auto b = r.add<Gems>("Gems");
    registerFields(b);
}
