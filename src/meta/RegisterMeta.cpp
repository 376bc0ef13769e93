#include "meta/RegisterMeta.h"

#include "meta/DataController.h"
#include "meta/EventPopupDone.h"
#include "meta/LocalizableText.h"
#include "meta/LocalizarImagen.h"
#include "meta/SoundManager.h"
#include "platform/ComponentRegistry.h"

void registerMeta(engine::ComponentRegistry& registry) {
    EventPopupDone::Register(registry);
    LocalizableText::Register(registry);
    LocalizarImagen::Register(registry);
    DataController::Register(registry);
    SoundManager::Register(registry);
}
