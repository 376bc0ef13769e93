#include "mechanics/WaterCollison.h"

#include "mechanics/ChildUnit.h"
#include "play/GameSounds.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "play/Utils.h"

void WaterCollison::Awake() {
    Unit::Awake();
    // Its rock sound is chosen when it is made, if anything will play it.
    if (auto* s = GameSounds::Instance()) _ranIndex = s->nextIndex("acRocksApear");
}

void WaterCollison::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& o = other.gameObject();
    if (o.tag == Utils::TAG_LAVA) {
        // Only a lava unit's touch collider says which unit it is; anything else tagged lava hardens nothing.
        if (auto* link = o.GetComponent<ChildUnit>(); link && link->myUnit) {
            link->myUnit->ChangeStone();
            ChangeStone();
        }
    } else if (o.tag == Utils::TAG_STONE && o.name != "FallingStone") {
        ChangeStone();
    }
    if (activeChangeStone && !quietFor(o.tag, {"Untagged", Utils::TAG_WIN, Utils::TAG_LAVA, Utils::TAG_STONE, "Player"}))
        contactSound("acRocksApear", _ranIndex);
}

void WaterCollison::Register(engine::ComponentRegistry& r) {
    auto b = r.add<WaterCollison>("WaterCollison");
    registerFields(b);
}
