#include "mechanics/Gems.h"

#include "characters/PlayerManager.h"
#include "mechanics/ObjectPooler.h"
#include "mechanics/ObjectPoolerManager.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "session/GameManager.h"
#include "play/Utils.h"

namespace {
// The sound manager does not exist yet: the chime is only traced.
void chime(engine::Component& gem, int index) {
    gem.engine().trace().event("unit_sound", {{"unit", gem.gameObject().name}, {"clip", "acCoinApear"}, {"index", index}});
}

bool silentFor(const std::string& tag) {
    return tag == "Untagged" || tag == Utils::TAG_LAVA || tag == Utils::TAG_STONE || tag == "Player";
}
}  // namespace

void Gems::Awake() {
    Unit::Awake();
    // Without a sound manager no chime is chosen and none plays.
    isGround = false;
}

void Gems::PlaySoundApear(int index) { StartCoroutine(soundApear(index), "PlaySoundApear"); }

engine::Coroutine Gems::soundApear(int index) {
    co_await engine::WaitForSeconds(0.1);
    chime(*this, index);
}

void Gems::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (o.tag == Utils::TAG_LAVA) {
        GameManager* gm = GameManager::Instance();
        PlayerManager* hero = PlayerManager::Instance();
        if (gm) {
            gm->totalGems -= 1;
            if (gm->totalGems <= 0 && hero && hero->alive() && gm->gameState != GameManager::GAMESTATE::WIN)
                hero->OnPlayerDie(false, "gems burned");
        }
        engine().trace().event("gem_lost", {{"unit", gameObject().name},
                                            {"totalGems", gm ? nlohmann::json(gm->totalGems) : nlohmann::json()}});
        gameObject().setLayer(0);
        gameObject().SetActive(false);
        int r = engine().random().Range(0, 100);
        if (r <= 10) {
            ObjectPoolerManager* pools = ObjectPoolerManager::Instance();
            if (!pools) return;
            engine::GameObject* fx = pools->effectDestroyPooler->GetPooledObject();
            fx->setPosition(o.position());
            fx->SetActive(true);
        }
    } else if (o.tag == "BodyPlayer") {
        if (PlayerManager::Instance()) PlayerManager::Instance()->OnWin(true);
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
