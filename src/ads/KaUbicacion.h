#pragma once
#include <optional>
#include <string>
#include <vector>

// One ad placement: its kind, its creative size and the waterfall of networks tried for it.
struct KaUbicacion {
    std::string id;  // its last "-"-separated part is the placement's number within its kind, from 1
    std::string tipo;  // banner, interstitial, incentivado or nativo, in any case
    int width = 0;
    int heigth = 0;
    std::optional<std::vector<std::string>> orden;  // network identifiers, in the order they are tried
    std::string descripcion;
    bool ignorarTiempos = false;  // an interstitial placement that the spacing clock does not hold back

    KaUbicacion() = default;
    KaUbicacion(std::string id, std::string tipo, int w, int h, std::optional<std::vector<std::string>> orden,
                std::string descripcion, bool ignorarTiempos);

    // The zero-based index within its kind: the number after the last "-" minus 1; -1 when that is no number.
    int getIndiceUbicacion() const;

    bool operator==(const KaUbicacion&) const = default;
};

// The plan reader names it within the ads namespace.
namespace ads {
using ::KaUbicacion;
}
