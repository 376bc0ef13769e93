#include <string>
#include <string_view>

#include "FuzzEntries.h"
#include "ads/PlacementPlan.h"

namespace fuzzing {

void readPlacementPlan(const std::uint8_t* data, std::size_t size) {
    std::string_view body(reinterpret_cast<const char*>(data), size);
    // One interstitial placement and two, as a controller may have: the numbers are checked against both.
    for (ads::PlacementCounts counts : {ads::PlacementCounts{1, 1, 1, 1}, ads::PlacementCounts{1, 2, 1, 1}}) {
        std::string error;
        auto plan = ads::readPlacementPlan(body, counts, error);
        if (!plan) continue;
        for (const ads::KaUbicacion& u : plan->placements) {
            auto kind = ads::adKindOf(u.tipo);
            int index = u.getIndiceUbicacion();
            // What the reader lets through must fit the tables it is installed into.
            if (!kind || index < 0 || index >= counts.of(*kind)) __builtin_trap();
        }
        plan->demoNetwork("Admob");
    }
}

}  // namespace fuzzing
