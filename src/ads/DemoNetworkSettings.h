#pragma once
#include <map>
#include <string>

#include "platform/Engine.h"

// How a demo ad network answers: whether it has a creative, how long it takes, how it fails.
struct DemoNetworkSettings {
    bool fill = true;             // a request gets a creative
    double latencySeconds = 1.0;  // from a request to its answer
    int errorCode = 0;            // not 0: every request fails with this code
    double videoSeconds = 5.0;    // how long a rewarded video runs before it pays
};

// The settings of each demo network by its identifier ("Admob", "Velora"); one not named serves
// with the defaults. The ad service hands these out with the plan.
struct DemoAdNetworks {
    std::map<std::string, DemoNetworkSettings> byNetwork;

    DemoNetworkSettings forNetwork(const std::string& red) const {
        auto it = byNetwork.find(red);
        return it == byNetwork.end() ? DemoNetworkSettings{} : it->second;
    }
    static DemoAdNetworks& state() { return engine::state<DemoAdNetworks>(); }
};
