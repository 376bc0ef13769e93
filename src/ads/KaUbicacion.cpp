#include "ads/KaUbicacion.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <utility>

KaUbicacion::KaUbicacion(std::string id_, std::string tipo_, int w, int h,
                         std::optional<std::vector<std::string>> orden_, std::string descripcion_,
                         bool ignorarTiempos_)
    : id(std::move(id_)),
      tipo(std::move(tipo_)),
      width(w),
      heigth(h),
      orden(std::move(orden_)),
      descripcion(std::move(descripcion_)),
      ignorarTiempos(ignorarTiempos_) {}

int KaUbicacion::getIndiceUbicacion() const {
    std::size_t dash = id.rfind('-');
    std::string_view last = dash == std::string::npos ? std::string_view(id) : std::string_view(id).substr(dash + 1);
    // A sign is allowed as a decimal parse allows it; the number must fill the part.
    if (!last.empty() && last.front() == '+') last.remove_prefix(1);
    int number = 0;
    auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), number);
    // A number that does not fill the part, or that the index cannot hold, is no number.
    if (last.empty() || ec != std::errc() || end != last.data() + last.size() || number == std::numeric_limits<int>::min())
        return -1;
    return number - 1;
}
