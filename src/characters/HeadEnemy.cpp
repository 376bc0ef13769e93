/*
 * Passes a hit on the head sensor to the linked EnemyBase when the touching object is tagged as
 * stone, chest or sword. With no enemy linked or found among the parents, contacts are ignored.
 */
#include "characters/HeadEnemy.h"

#include "characters/EnemyBase.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "play/Utils.h"

void HeadEnemy::Awake() {
    if (!enemyBase) enemyBase = gameObject().GetComponentInParent<EnemyBase>();
}

void HeadEnemy::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!enemyBase) return;
    const std::string& tag = other.gameObject().tag;
    if (tag != Utils::TAG_STONE && tag != Utils::TAG_CHEST && tag != Utils::TAG_SWORD) return;
    // Tested before OnDie_(), so a further hit on a dead enemy adds no event, although OnDie_() is
    // still called.
    if (!enemyBase->dead())
        engine().trace().event("enemy", {{"name", enemyBase->gameObject().name}, {"what", "head"}, {"by", tag}});
    enemyBase->OnDie_();
}

void HeadEnemy::Register(engine::ComponentRegistry& r) {
    r.add<HeadEnemy>("HeadEnemy").component("enemyBase", &HeadEnemy::enemyBase);
}
