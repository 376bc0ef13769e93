/*
 * Turns a stone, sword or lava touching the head trigger into an OnPlayerDie() call on the linked
 * PlayerManager, naming the cause. Without a player, contacts do nothing.
 */
#include "characters/HeadPlayer.h"

#include "characters/PlayerManager.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "play/LevelSession.h"
#include "play/Utils.h"

void HeadPlayer::Awake() {
    if (!pPlayer) pPlayer = gameObject().GetComponentInParent<PlayerManager>();
}

void HeadPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!pPlayer) return;
    LevelSession* gm = LevelSession::Instance();
    // Only a lost level blocks the kill; a won level or a missing session does not. The sword is
    // known by its object name, the other two by tag.
    bool lost = gm && gm->gameState == LevelSession::GAMESTATE::LOSE;
    const engine::GameObject& o = other.gameObject();
    if (o.tag == Utils::TAG_STONE && !lost) pPlayer->OnPlayerDie(true, "stone");
    else if (o.name == "Sword" && !lost) pPlayer->OnPlayerDie(true, "sword");
    if (o.tag == Utils::TAG_LAVA && !lost) pPlayer->OnPlayerDie(true, "lava");
}

void HeadPlayer::Register(engine::ComponentRegistry& r) {
    r.add<HeadPlayer>("HeadPlayer").component("pPlayer", &HeadPlayer::pPlayer);
}
