#pragma once
#include "platform/ComponentRegistry.h"

namespace engine {

// Surface properties of a collider: how much it grips and how much it bounces.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.f;
    constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

// Authored as {"friction": 0.4, "bounciness": 0}; a missing member keeps its default.
template <> struct FieldCodec<PhysicsMaterial2D> {
    static constexpr const char* kind = "physicsMaterial2D";
    static bool read(const nlohmann::json& j, PhysicsMaterial2D& out) {
        if (!j.is_object()) return false;
        PhysicsMaterial2D m;
        for (auto& [key, value] : j.items()) {
            if (!value.is_number()) return false;
            if (key == "friction") m.friction = value.get<float>();
            else if (key == "bounciness") m.bounciness = value.get<float>();
            else return false;
        }
        if (m.friction < 0.f || m.bounciness < 0.f) return false;
        out = m;
        return true;
    }
};

}  // namespace engine
