#pragma once
#include <stdexcept>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Vec2.h"

namespace engine {

// What a template or a level may set on a component: every component class that can be
// authored registers its name and its fields here, so that a copy made from data is checked
// (unknown type, unknown field, wrong kind, missing required field) before anything runs.
class ComponentRegistry {
public:
    // Object references are resolved once the whole tree exists (a field naming another object).
    struct Context {
        GameObject* root = nullptr;  // the copy being made
        std::vector<std::function<void()>> fixups;
        std::function<GameObject*(const std::string&)> findObject;  // by name: the copy first, then the scene
        // The template copy being filled (a nested template's own root while its fields are set), so a
        // reference finds the object of its own copy before a namesake elsewhere in the tree.
        GameObject* scope = nullptr;
        std::function<GameObject*(GameObject* scope, const std::string&)> findFrom;
        GameObject* resolve(GameObject* from, const std::string& name) const {
            if (findFrom) return findFrom(from, name);
            return findObject ? findObject(name) : nullptr;
        }
    };
    // Returns an empty string on success, else what is wrong with the value.
    using Setter = std::function<std::string(Component&, const nlohmann::json&, Context&)>;
    struct Field {
        std::string name;
        std::string kind;  // "bool", "int", "float", "string", "vec2", "color", "object", "list", ...
        bool required = false;
        Setter set;
    };
    struct Type {
        std::string name;
        std::function<Component&(GameObject&)> add;
        std::vector<Field> fields;
        const Field* field(const std::string& n) const {
            for (auto& f : fields)
                if (f.name == n) return &f;
            return nullptr;
        }
    };

    template <class T> class Builder;
    template <class T> Builder<T> add(const std::string& name);
    const Type* find(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    std::map<std::string, Type> types_;
};

// Reads a JSON value into a field of type M; the kind name is used in error messages.
template <class M, class = void> struct FieldCodec;

template <> struct FieldCodec<bool> {
    static constexpr const char* kind = "bool";
    static bool read(const nlohmann::json& j, bool& out) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        if (j.is_number_integer()) { out = j.get<int>() != 0; return true; }
        return false;
    }
};
template <> struct FieldCodec<int> {
    static constexpr const char* kind = "int";
    static bool read(const nlohmann::json& j, int& out) {
        if (!j.is_number_integer()) return false;
        out = j.get<int>();
        return true;
    }
};
template <> struct FieldCodec<float> {
    static constexpr const char* kind = "float";
    static bool read(const nlohmann::json& j, float& out) {
        if (!j.is_number()) return false;
        out = j.get<float>();
        return true;
    }
};
template <> struct FieldCodec<double> {
    static constexpr const char* kind = "float";
    static bool read(const nlohmann::json& j, double& out) {
        if (!j.is_number()) return false;
        out = j.get<double>();
        return true;
    }
};
template <> struct FieldCodec<std::string> {
    static constexpr const char* kind = "string";
    static bool read(const nlohmann::json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};
// [x, y] or {"x": .., "y": ..}
template <> struct FieldCodec<Vec2> {
    static constexpr const char* kind = "vec2";
    static bool read(const nlohmann::json& j, Vec2& out) {
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            out = {j[0].get<float>(), j[1].get<float>()};
            return true;
        }
        if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number()) {
            out = {j["x"].get<float>(), j["y"].get<float>()};
            return true;
        }
        return false;
    }
};
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1
template <> struct FieldCodec<Color> {
    static constexpr const char* kind = "color";
    static bool read(const nlohmann::json& j, Color& out);
};
// Enumerations are authored as their integer value or their member name (see EnumNames).
template <class E> struct EnumNames {
    static const std::vector<std::pair<std::string, E>>& list() {
        static const std::vector<std::pair<std::string, E>> none;
        return none;
    }
};
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "enum";
    static bool read(const nlohmann::json& j, E& out) {
        if (j.is_number_integer()) { out = static_cast<E>(j.get<int>()); return true; }
        if (j.is_string())
            for (auto& [n, v] : EnumNames<E>::list())
                if (n == j.get<std::string>()) { out = v; return true; }
        return false;
    }
};
template <class V> struct FieldCodec<std::vector<V>, std::void_t<decltype(FieldCodec<V>::kind)>> {
    static constexpr const char* kind = "list";
    static bool read(const nlohmann::json& j, std::vector<V>& out) {
        if (!j.is_array()) return false;
        std::vector<V> tmp;
        for (auto& e : j) {
            V v{};
            if (!FieldCodec<V>::read(e, v)) return false;
            tmp.push_back(std::move(v));
        }
        out = std::move(tmp);
        return true;
    }
};

template <class T> class ComponentRegistry::Builder {
public:
    explicit Builder(Type& t) : type_(t) {}

    // A plain value field.
    template <class M> Builder& field(const std::string& name, M T::*member, bool required = false) {
        type_.fields.push_back({name, FieldCodec<M>::kind, required,
                                [member](Component& c, const nlohmann::json& j, Context&) -> std::string {
                                    M v{};
                                    if (!FieldCodec<M>::read(j, v))
                                        return std::string("expected ") + FieldCodec<M>::kind + ", got " + j.dump();
                                    static_cast<T&>(c).*member = std::move(v);
                                    return {};
                                }});
        return *this;
    }
    // A reference to another object by name; resolved once the copy is whole.
    Builder& object(const std::string& name, GameObject* T::*member, bool required = false) {
        type_.fields.push_back({name, "object", required,
                                [member, name](Component& c, const nlohmann::json& j, Context& ctx) -> std::string {
                                    if (j.is_null()) return {};
                                    if (!j.is_string()) return "expected an object name, got " + j.dump();
                                    auto target = j.get<std::string>();
                                    auto* comp = static_cast<T*>(&c);
                                    GameObject* scope = ctx.scope;
                                    ctx.fixups.push_back([comp, member, target, scope, &ctx] {
                                        comp->*member = ctx.resolve(scope, target);
                                    });
                                    return {};
                                }});
        return *this;
    }
    // A reference to a component of another object, named by the object's name.
    template <class C> Builder& component(const std::string& name, C* T::*member, bool required = false) {
        type_.fields.push_back({name, "object", required,
                                [member](Component& c, const nlohmann::json& j, Context& ctx) -> std::string {
                                    if (j.is_null()) return {};
                                    if (!j.is_string()) return "expected an object name, got " + j.dump();
                                    auto target = j.get<std::string>();
                                    auto* comp = static_cast<T*>(&c);
                                    GameObject* scope = ctx.scope;
                                    ctx.fixups.push_back([comp, member, target, scope, &ctx] {
                                        GameObject* o = ctx.resolve(scope, target);
                                        comp->*member = o ? o->GetComponent<C>() : nullptr;
                                    });
                                    return {};
                                }});
        return *this;
    }
    // Anything else: a hand-written reader.
    Builder& custom(const std::string& name, const std::string& kind, Setter set, bool required = false) {
        type_.fields.push_back({name, kind, required, std::move(set)});
        return *this;
    }

private:
    Type& type_;
};

template <class T> ComponentRegistry::Builder<T> ComponentRegistry::add(const std::string& name) {
    static_assert(std::is_default_constructible_v<T>, "authored components are default constructible");
    // Registration runs once, at start: a second registration of a name would silently replace the
    // first one's fields, so it stops the start instead.
    if (types_.count(name)) throw std::logic_error("the component \"" + name + "\" is registered twice");
    Type& t = types_[name];
    t.name = name;
    t.fields.clear();
    t.add = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
    return Builder<T>(t);
}

// Each part of the engine layer registers the components it offers.
void registerPhysicsComponents(ComponentRegistry& r);
void registerRenderComponents(ComponentRegistry& r);
void registerUIComponents(ComponentRegistry& r);
void registerAudioComponents(ComponentRegistry& r);
void registerSkeletonComponents(ComponentRegistry& r);

}  // namespace engine
