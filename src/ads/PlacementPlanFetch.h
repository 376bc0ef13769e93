#pragma once
#include <functional>
#include <optional>
#include <string>

#include "ads/AdKind.h"
#include "ads/AdServiceSettings.h"
#include "ads/PlacementPlan.h"
#include "platform/WebClient.h"

namespace engine {
class Engine;
}

namespace ads {

// What the plan request says about this app.
struct PlanRequest {
    int idApp = 1;
    std::string versionApp = "1";
    PlacementCounts counts;  // a plan placement numbered beyond these refuses the plan
};

// Asks the ad service for this app's placement plan off the main thread; `done` runs on the main
// thread in a later frame with the plan, or with none when there is none to have (no service set,
// an address that is refused, a failed request, a reply that cannot be read whole), after one
// "aaa PlacementPlan..." line in the developer log saying why; the defaults then stay. With no
// service set or an address refused, no request is made and `done` runs at once, before this
// returns. The request's id (0 when none was made) lets the caller cancel it; `done` then never runs.
engine::WebClient::RequestId fetchPlacementPlan(engine::Engine& engine, const AdServiceSettings& settings,
                                                const PlanRequest& request,
                                                std::function<void(std::optional<PlacementPlan>)> done);

}  // namespace ads
