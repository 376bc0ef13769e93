/*
 * Splits waterfall texts into network names and builds the numbered default placements of a kind
 * from them.
 */
#include "ads/DefaultPlacements.h"

namespace ads {

std::vector<std::string> splitWaterfall(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // "Admob-Nuestra" gives "Admob" up to the dash at 5, then "Nuestra" from 6 to the end. An
    // empty text gives one empty name, and "Admob-" gives "Admob" and an empty name.
    for (;;) {
        std::size_t dash = text.find('-', start);
        names.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) return names;
        start = dash + 1;
    }
}

std::vector<KaUbicacion> defaultPlacements(AdKind kind, const std::vector<std::string>& ordenPorDefecto) {
    // The size stands both in the name prefix and in width and height, so a change to one needs
    // the other.
    struct Shape {
        const char* prefix;
        const char* tipo;
        int width, height;
        const char* descripcion;
    };
    Shape s{};
    switch (kind) {
    case AdKind::Banner: s = {"PorDefecto-Banner-728x90px-", "Banner", 728, 90, "Banner"}; break;
    case AdKind::Interstitial:
        s = {"PorDefecto-Interstitial-720x1080px-", "Interstitial", 720, 1080, "Interstitial"};
        break;
    case AdKind::Incentivado:
        s = {"PorDefecto-Incentivado-720x1080px-", "Incentivado", 720, 1080, "Incentivados"};
        break;
    case AdKind::Nativo: s = {"PorDefecto-Nativo-720x720px-", "Nativo", 720, 720, "Nativos"}; break;
    }
    std::vector<KaUbicacion> placements;
    // Names count from 1: a banner list of two entries ends in "728x90px-1" and "728x90px-2", and
    // an empty list gives no placements.
    for (std::size_t i = 0; i < ordenPorDefecto.size(); ++i)
        placements.emplace_back(s.prefix + std::to_string(i + 1), s.tipo, s.width, s.height,
                                splitWaterfall(ordenPorDefecto[i]), s.descripcion, false);
    return placements;
}

}  // namespace ads
