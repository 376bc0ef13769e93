#include "meta/MenuController.h"

#include "platform/Engine.h"

MenuController::Requests& MenuController::state() { return engine::state<Requests>(); }
