#include "mechanics/LavaController.h"

#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "play/Utils.h"

void LavaController::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    // A hardened unit is a stone too, but lava does not harden on one: the crust where water met lava
    // would otherwise spread through the whole pool.
    if (o.tag == Utils::TAG_STONE && o.name != "FallingStone" && !isHardened(o)) ChangeStone();
    else if (o.tag == "BodyPlayer") killHero();
}

void LavaController::Register(engine::ComponentRegistry& r) {
    auto b = r.add<LavaController>("LavaController");
    registerFields(b);
}
