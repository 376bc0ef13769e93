/*
 * Returns the engine's record by reference, so a write through one call shows in the next.
 */
#include "meta/DataParam.h"

#include "platform/Engine.h"

DataParam& DataParam::state() { return engine::state<DataParam>(); }
