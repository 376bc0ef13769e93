#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/ObjectHandle.h"

namespace engine {

// A template field naming another object by name, kept as a handle: for references to objects
// that may die while the component lives. Resolved once the copy is whole, like an object field.
template <class T> ComponentRegistry::Setter handleField(ObjectHandle T::*member) {
    return [member](Component& c, const nlohmann::json& j, ComponentRegistry::Context& ctx) -> std::string {
        if (j.is_null()) return {};
        if (!j.is_string()) return "expected an object name, got " + j.dump();
        auto* comp = static_cast<T*>(&c);
        GameObject* scope = ctx.scope;
        ctx.fixups.push_back([comp, member, target = j.get<std::string>(), scope, &ctx] {
            GameObject* o = ctx.resolve(scope, target);
            comp->*member = o ? o->handle() : ObjectHandle{};
        });
        return {};
    };
}

}  // namespace engine
