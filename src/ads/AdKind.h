#pragma once
#include <optional>
#include <string_view>

namespace ads {

// The four kinds of ad a placement can be.
enum class AdKind { Banner, Interstitial, Incentivado, Nativo };

// The kind a placement's `tipo` names, compared without regard to case; none for any other text.
std::optional<AdKind> adKindOf(std::string_view tipo);

// How many placements of each kind exist: the lengths of the default waterfall lists, fixed for a run.
struct PlacementCounts {
    int banners = 1;
    int inters = 1;
    int incentivados = 1;
    int nativos = 1;
    int of(AdKind kind) const;
};

}  // namespace ads
