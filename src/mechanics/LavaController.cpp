#include "mechanics/LavaController.h"

#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "session/Utils.h"

void LavaController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (o.tag == Utils::TAG_STONE && o.name != "FallingStone") ChangeStone();
    else if (o.tag == "BodyPlayer" && !activeChangeStone) killHero();
}

void LavaController::Register(engine::ComponentRegistry& r) {
    auto b = r.add<LavaController>("LavaController");
    registerFields(b);
}
