#pragma once
#include <string>

#include "platform/Engine.h"

namespace ads {

// Where the game asks for its placement plan and campaigns, for the whole run. An empty address,
// or "none", means no ad service: no request is made and the defaults stay.
struct AdServiceSettings {
    std::string url;     // "https://host[:port][/base]"; plain http only for this machine's own addresses
    std::string caFile;  // certificates trusted for the service instead of the system's; empty: the system's
    double timeoutSeconds = 15.0;        // a whole request
    double connectTimeoutSeconds = 5.0;  // reaching the service, TLS included

    bool enabled() const { return !url.empty() && url != "none"; }

    static AdServiceSettings& state() { return engine::state<AdServiceSettings>(); }
};

// Why `url` cannot be the ad service's address, or "" when it can: only http and https with a
// host and no user name or password in it, and plain http only for localhost, 127.0.0.0/8 and [::1].
std::string checkAdServiceUrl(const std::string& url);

}  // namespace ads
