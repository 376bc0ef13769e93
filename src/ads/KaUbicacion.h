#pragma once
#include <optional>
#include <string>
#include <vector>

namespace ads {

// One ad placement: its kind, its creative size and the waterfall of networks tried in turn.
struct KaUbicacion {
    std::string id;    // its last "-"-separated part is the placement's number within its kind, from 1
    std::string tipo;  // "Banner", "Interstitial", "Incentivado" or "Nativo", in any case
    int width = 0;
    int heigth = 0;
    std::optional<std::vector<std::string>> orden;  // network identifiers in the order they are tried
    std::string descripcion;
    bool ignorarTiempos = false;  // an interstitial that skips the spacing between interstitials

    KaUbicacion() = default;
    KaUbicacion(std::string id, std::string tipo, int w, int h, std::optional<std::vector<std::string>> orden,
                std::string descripcion, bool ignorarTiempos);

    // The zero-based placement index: the last part of `id` as a decimal number, minus 1; -1 when
    // that part is not a number (or too large for one).
    int getIndiceUbicacion() const;

    bool operator==(const KaUbicacion&) const = default;
};

}  // namespace ads
