/*
 * Fills one component registry by passing it through the five layers in turn, from play to meta,
 * so a single call makes the game's components known.
 */
#include "app/GameComponents.h"

#include "characters/RegisterCharacters.h"
#include "mechanics/RegisterMechanics.h"
#include "meta/RegisterMeta.h"
#include "play/RegisterPlay.h"
#include "session/RegisterSession.h"

namespace app {

void registerGameComponents(engine::ComponentRegistry& registry) {
    // A name registered twice stops the start.
    registerPlay(registry);
    registerSession(registry);
    registerMechanics(registry);
    registerCharacters(registry);
    registerMeta(registry);
}

}  // namespace app
