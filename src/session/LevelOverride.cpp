/*
 * Gives callers the one LevelOverride kept by the running engine.
 */
#include "session/LevelOverride.h"

#include "platform/Engine.h"

LevelOverride& LevelOverride::state() { return engine::state<LevelOverride>(); }
