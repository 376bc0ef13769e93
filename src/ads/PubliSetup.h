#pragma once
#include "ads/AdServiceSettings.h"
#include "platform/Engine.h"

// Whether this run shows ads, and where its placement plan comes from.
struct PubliSetup {
    // The controller installs its own default placements as the plan when it starts, and asks no
    // ad service: for runs that build the controller by hand. The game clears it, so its plan
    // comes from the ad service or not at all.
    bool defaultPlan = true;

    // Ads are on exactly when an ad service is set: off, the scenes make no ad controller and
    // offer no video.
    static bool enabled() { return ads::AdServiceSettings::state().enabled(); }

    static PubliSetup& state() { return engine::state<PubliSetup>(); }
};
