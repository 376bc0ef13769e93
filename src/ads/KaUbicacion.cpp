#include "ads/KaUbicacion.h"

#include <charconv>
#include <limits>
#include <utility>

namespace ads {

KaUbicacion::KaUbicacion(std::string id, std::string tipo, int w, int h,
                         std::optional<std::vector<std::string>> orden, std::string descripcion, bool ignorarTiempos)
    : id(std::move(id)), tipo(std::move(tipo)), width(w), heigth(h), orden(std::move(orden)),
      descripcion(std::move(descripcion)), ignorarTiempos(ignorarTiempos) {}

int KaUbicacion::getIndiceUbicacion() const {
    std::size_t dash = id.rfind('-');
    std::string_view last = dash == std::string::npos ? std::string_view(id) : std::string_view(id).substr(dash + 1);
    // A sign is allowed as a decimal parse allows it; the number must fill the part.
    if (!last.empty() && last.front() == '+') last.remove_prefix(1);
    int n = 0;
    auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), n);
    if (last.empty() || ec != std::errc() || end != last.data() + last.size()) return -1;
    if (n == std::numeric_limits<int>::min()) return -1;  // one below it has no int
    return n - 1;
}

}  // namespace ads
