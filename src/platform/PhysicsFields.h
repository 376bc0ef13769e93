#pragma once
#include <string>
#include <type_traits>

#include "platform/ComponentRegistry.h"

namespace engine {

// An authorable field that goes through the component's setter, so that a value set while the
// scene runs and a value read from a template take the same path.
template <class T, class C, class M>
ComponentRegistry::Builder<T>& setterField(ComponentRegistry::Builder<T>& b, const std::string& name,
                                           void (C::*set)(M)) {
    using V = std::remove_cvref_t<M>;
    return b.custom(name, FieldCodec<V>::kind,
                    [set](Component& c, const nlohmann::json& j, ComponentRegistry::Context&) -> std::string {
                        V v{};
                        if (!FieldCodec<V>::read(j, v)) return refusal<V>(j);
                        (static_cast<T&>(c).*set)(std::move(v));
                        return {};
                    });
}

}  // namespace engine
