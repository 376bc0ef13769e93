#include "mechanics/Saw.h"

#include "characters/PlayerManager.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "session/GameManager.h"

void Saw::Update() {
    engine::GameObject& o = gameObject();
    o.setLocalRotation(o.localRotation() + RotationSpeed * 10.f * engine().time().deltaTime);
}

void Saw::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag != "BodyPlayer") return;
    GameManager* gm = GameManager::Instance();
    if (gm && gm->gameState == GameManager::GAMESTATE::WIN) return;
    PlayerManager* hero = PlayerManager::Instance();
    if (!hero) return;
    engine().trace().event("saw", {{"name", gameObject().name}, {"kill", hero->gameObject().name}});
    hero->OnPlayerDie(true, "saw");
}

void Saw::Register(engine::ComponentRegistry& r) {
    r.add<Saw>("Saw").field("RotationSpeed", &Saw::RotationSpeed);
}
