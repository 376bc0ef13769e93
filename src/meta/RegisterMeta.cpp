#include "meta/RegisterMeta.h"

#include "meta/EventPopupDone.h"
#include "platform/ComponentRegistry.h"

void registerMeta(engine::ComponentRegistry& registry) { EventPopupDone::Register(registry); }
