/*
 * Looks up registered component types by name and reads authored colours, leaving the output
 * untouched when a value is refused.
 */
#include "platform/ComponentRegistry.h"

#include <cstdio>

#include "platform/JsonText.h"

namespace engine {

const ComponentRegistry::Type* ComponentRegistry::find(const std::string& name) const {
    auto it = types_.find(name);
    // Points into a std::map node, so it stays valid while further types are registered.
    return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, t] : types_) out.push_back(n);
    return out;
}

std::string describeValue(const nlohmann::json& value) { return shortDump(value); }

bool FieldCodec<Color>::read(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // sscanf ignores trailing characters, so the exact length is checked first. "#ff8000"
        // gives 255, 128, 0 and keeps alpha 255, hence 1, 0.502, 0, 1 below.
        if (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) {
        } else if (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4) {
        } else {
            return false;
        }
        out = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1 so that a three-entry array comes out opaque.
        double c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!readBoundedNumber(j[i], c[i])) return false;
        out = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]), static_cast<float>(c[3])};
        return true;
    }
    return false;
}

}  // namespace engine
