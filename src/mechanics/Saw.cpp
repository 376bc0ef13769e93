/*
 * Turns the blade by frame time and passes a touch of the hero's body on to HeroLife, which
 * handles the death.
 */
#include "mechanics/Saw.h"

#include "play/HeroLife.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "play/LevelSession.h"

void Saw::Update() {
    engine::GameObject& o = gameObject();
    // Scaled by deltaTime, so the speed doesn't depend on the frame rate: 36 * 10 * 0.02 s turns
    // it 7.2 degrees.
    o.setLocalRotation(o.localRotation() + RotationSpeed * 10.f * engine().time().deltaTime);
}

void Saw::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag != "BodyPlayer") return;
    LevelSession* gm = LevelSession::Instance();
    // Without a session the blade still kills.
    if (gm && gm->gameState == LevelSession::GAMESTATE::WIN) return;
    HeroLife* hero = HeroLife::Instance();
    if (!hero) return;
    engine().trace().event("saw", {{"name", gameObject().name}, {"kill", hero->heroObject().name}});
    hero->OnPlayerDie(true, "saw");
}

void Saw::Register(engine::ComponentRegistry& r) {
    r.add<Saw>("Saw").field("RotationSpeed", &Saw::RotationSpeed);
}
