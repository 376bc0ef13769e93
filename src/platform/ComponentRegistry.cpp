#include "platform/ComponentRegistry.h"

#include <cstdio>

namespace engine {

const ComponentRegistry::Type* ComponentRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : types_) out.push_back(n);
    return out;
}

bool FieldCodec<Color>::read(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        if (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) {
        } else if (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
        } else {
            return false;
        }
        out = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (auto& e : j)
            if (!e.is_number()) return false;
        out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
        return true;
    }
    return false;
}

}  // namespace engine
