/*
 * Registers a component type that has no fields to load.
 */
#include "mechanics/ChangeDirController.h"

#include "platform/ComponentRegistry.h"

void ChangeDirController::Register(engine::ComponentRegistry& r) { r.add<ChangeDirController>("ChangeDirController"); }
