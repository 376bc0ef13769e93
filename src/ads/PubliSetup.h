#pragma once
#include "platform/Engine.h"

// Whether this run shows ads at all. Off, the play scene makes no ad controller and offers no video.
struct PubliSetup {
    bool enabled = false;
    // The controller installs its own default placements as the plan when it starts, for runs that
    // fetch none.
    bool defaultPlan = true;

    static PubliSetup& state() { return engine::state<PubliSetup>(); }
};
