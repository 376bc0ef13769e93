#pragma once
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/AdKind.h"
#include "ads/KaUbicacion.h"

namespace ads {

// How the game's demo network layer of one network behaves, as the ad service tells it: whether it
// has an ad to give, how long loading takes, and the error code it reports instead (0: none).
struct DemoNetwork {
    bool fill = true;
    double latency = 0.0;  // seconds, 0 to 60
    int error = 0;
    bool operator==(const DemoNetwork&) const = default;
};

// What the ad service's plan says: spacing of interstitials, campaign categories, and the
// placements that replace the defaults at their index.
struct PlacementPlan {
    int tiempoEntreInterstitials = 60;                       // seconds between interstitials
    std::optional<std::vector<int>> tiemposEntreInters;      // successive gaps, used before the fixed one
    std::optional<std::vector<std::string>> categories;      // for the campaigns request
    // Banner, interstitial, rewarded and native placements in document order, each with an index
    // (getIndiceUbicacion) within its kind's count; placements of other kinds are left out.
    std::vector<KaUbicacion> placements;
    std::map<std::string, DemoNetwork> demo;  // by network identifier as written; see demoNetwork()

    // The demo settings of a network, its identifier compared without regard to case; none when not named.
    std::optional<DemoNetwork> demoNetwork(std::string_view red) const;
};

// A plan reply is small; a longer body is refused unread.
constexpr std::size_t kMaxPlanBytes = 1024 * 1024;

// Reads the reply of the plan request: "[" + plan object + "]". Anything it cannot use whole (too
// short, too long, not an object once the first and last characters go, a required key missing,
// a value of the wrong type, a resolution that is not two numbers, a placement number outside its
// kind's count) gives none, and `error` says why in one line.
std::optional<PlacementPlan> readPlacementPlan(std::string_view body, const PlacementCounts& counts,
                                               std::string& error);

// The plan's placement list in document order; none when the node holds no placement, or, with
// `error` set, when one of them cannot be read.
std::optional<std::vector<KaUbicacion>> GetUbicacionesFromJson(const nlohmann::json& node, std::string& error);
// A JSON array's strings (or integers) in order; none when it is empty, holds only "" (or only 0),
// or is not an array of that type (`error` set for the last).
std::optional<std::vector<std::string>> GetStringArray(const nlohmann::json& node, std::string& error);
std::optional<std::vector<int>> GetIntArray(const nlohmann::json& node, std::string& error);

}  // namespace ads
