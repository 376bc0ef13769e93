/*
 * Plays the stone sound on entering a trigger unless quietFor, given the other object's tag and
 * the win, lava and stone tags, says to stay silent.
 */
#include "mechanics/FallingStoneColliderManager.h"

#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "play/Utils.h"

void FallingStoneColliderManager::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!quietFor(other.gameObject().tag, {Utils::TAG_WIN, Utils::TAG_LAVA, Utils::TAG_STONE}))
        contactSound("acStoneApear");
}

void FallingStoneColliderManager::Register(engine::ComponentRegistry& r) {
    auto b = r.add<FallingStoneColliderManager>("FallingStoneColliderManager");
    registerFields(b);
}
