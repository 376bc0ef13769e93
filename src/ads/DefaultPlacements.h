#pragma once
#include <string>
#include <vector>

#include "ads/AdKind.h"
#include "ads/KaUbicacion.h"

namespace ads {

// A waterfall written as network identifiers joined by "-" ("Admob-Nuestra"), split into its names;
// every part is kept, an empty one too.
std::vector<std::string> splitWaterfall(const std::string& text);

// The built-in placements of one kind, one per entry of its default waterfall list, used until a
// plan replaces them: entry i gives the placement "PorDefecto-<Kind>-<w>x<h>px-" + (i + 1).
std::vector<KaUbicacion> defaultPlacements(AdKind kind, const std::vector<std::string>& ordenPorDefecto);

}  // namespace ads
