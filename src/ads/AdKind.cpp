/*
 * Turns a placement's text into an ad kind, and an ad kind into its count.
 */
#include "ads/AdKind.h"

#include <string>

namespace ads {

std::optional<AdKind> adKindOf(std::string_view tipo) {
    std::string lower(tipo);
    // Only A to Z are folded, whatever the locale: "BANNER" matches, "banner " with its trailing
    // space does not.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (lower == "banner") return AdKind::Banner;
    if (lower == "interstitial") return AdKind::Interstitial;
    if (lower == "incentivado") return AdKind::Incentivado;
    if (lower == "nativo") return AdKind::Nativo;
    return std::nullopt;
}

int PlacementCounts::of(AdKind kind) const {
    switch (kind) {
    case AdKind::Banner: return banners;
    case AdKind::Interstitial: return inters;
    case AdKind::Incentivado: return incentivados;
    case AdKind::Nativo: return nativos;
    }
    // Reached only by a value outside the enum.
    return 0;
}

}  // namespace ads
