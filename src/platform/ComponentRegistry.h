#pragma once
#include "platform/EnumNames.h"
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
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

// Numbers a template or a level may give a field, either sign: far beyond any real value, and small
// enough that sizes, areas and masses made of them stay finite floats in the physics.
constexpr double kMaxFieldNumber = 1e6;

// A JSON number as a float within kMaxFieldNumber; false for anything else.
inline bool readBoundedNumber(const nlohmann::json& j, double& out) {
    if (!j.is_number()) return false;
    double v = j.get<double>();
    if (!(v >= -kMaxFieldNumber && v <= kMaxFieldNumber)) return false;
    out = v;
    return true;
}
// A JSON integer that fits an int.
inline bool readInt(const nlohmann::json& j, int& out) {
    if (j.is_number_unsigned()) {
        if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    } else if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    } else {
        return false;
    }
    out = j.get<int>();
    return true;
}

// A value for an error message, cut short so that a huge value makes a short line.
std::string describeValue(const nlohmann::json& value);

// Reads a JSON value into a field of type M; the kind name is used in error messages.
template <class M, class = void> struct FieldCodec;

template <> struct FieldCodec<bool> {
    static constexpr const char* kind = "bool";
    static bool read(const nlohmann::json& j, bool& out) {
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        if (j.is_number_integer()) { out = j.get<std::int64_t>() != 0; return true; }
        return false;
    }
};
template <> struct FieldCodec<int> {
    static constexpr const char* kind = "int";
    static bool read(const nlohmann::json& j, int& out) { return readInt(j, out); }
};
template <> struct FieldCodec<float> {
    static constexpr const char* kind = "float";
    static bool read(const nlohmann::json& j, float& out) {
        double v = 0;
        if (!readBoundedNumber(j, v)) return false;
        out = static_cast<float>(v);
        return true;
    }
};
template <> struct FieldCodec<double> {
    static constexpr const char* kind = "float";
    static bool read(const nlohmann::json& j, double& out) { return readBoundedNumber(j, out); }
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
        double x = 0, y = 0;
        if (j.is_array() && j.size() == 2 && readBoundedNumber(j[0], x) && readBoundedNumber(j[1], y)) {
            out = {static_cast<float>(x), static_cast<float>(y)};
            return true;
        }
        if (j.is_object() && j.contains("x") && j.contains("y") && readBoundedNumber(j["x"], x) &&
            readBoundedNumber(j["y"], y)) {
            out = {static_cast<float>(x), static_cast<float>(y)};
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
// Enumerations are authored as their integer value or their member name (see EnumNames). An
// integer must lie between the smallest and the largest member (flag sets combine members).
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "enum";
    static bool read(const nlohmann::json& j, E& out) {
        if (j.is_number_integer()) {
            int v = 0;
            if (!readInt(j, v)) return false;
            bool any = false;
            long long lo = 0, hi = 0;
            for (auto& [n, e] : EnumNames<E>::list()) {
                auto m = static_cast<long long>(e);
                lo = any ? std::min(lo, m) : m;
                hi = any ? std::max(hi, m) : m;
                any = true;
            }
            if (!any || v < lo || v > hi) return false;
            out = static_cast<E>(v);
            return true;
        }
        if (j.is_string())
            for (auto& [n, v] : EnumNames<E>::list())
                if (n == j.get<std::string>()) { out = v; return true; }
        return false;
    }
};
// Lists are short in any real template or level. Points make shapes, which are cut into convex
// pieces at a cost that grows with the cube of their count, so those are held to fewer.
constexpr std::size_t kMaxListLength = 1000;
constexpr std::size_t kMaxShapePoints = 64;
template <class V> struct FieldCodec<std::vector<V>, std::void_t<decltype(FieldCodec<V>::kind)>> {
    static constexpr const char* kind = "list";
    static constexpr std::size_t maxLength = std::is_same_v<V, Vec2> ? kMaxShapePoints : kMaxListLength;
    static bool read(const nlohmann::json& j, std::vector<V>& out) {
        if (!j.is_array() || j.size() > maxLength) return false;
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

// What a field says of a value its codec refuses.
template <class M> std::string refusal(const nlohmann::json& j) {
    if constexpr (requires { FieldCodec<M>::maxLength; })
        if (j.is_array() && j.size() > FieldCodec<M>::maxLength)
            return "a list of at most " + std::to_string(FieldCodec<M>::maxLength) + " entries, got " +
                   std::to_string(j.size());
    return std::string("expected ") + FieldCodec<M>::kind + ", got " + describeValue(j);
}

template <class T> class ComponentRegistry::Builder {
public:
    explicit Builder(Type& t) : type_(t) {}

    // A plain value field.
    // (A member of a base of T is a member of T: a component that takes on a face keeps the face's fields.)
    template <class M, class B, class = std::enable_if_t<std::is_base_of_v<B, T>>>
    Builder& field(const std::string& name, M B::*member, bool required = false) {
        type_.fields.push_back({name, FieldCodec<M>::kind, required,
                                [member](Component& c, const nlohmann::json& j, Context&) -> std::string {
                                    M v{};
                                    if (!FieldCodec<M>::read(j, v)) return refusal<M>(j);
                                    static_cast<T&>(c).*member = std::move(v);
                                    return {};
                                }});
        return *this;
    }
    // A number field that only takes values from `lo` to `hi`: a count of things made at load, say,
    // which a shared level could otherwise set to millions.
    template <class M, class B, class = std::enable_if_t<std::is_arithmetic_v<M> && std::is_base_of_v<B, T>>>
    Builder& field(const std::string& name, M B::*member, M lo, M hi, bool required = false) {
        type_.fields.push_back({name, FieldCodec<M>::kind, required,
                                [member, lo, hi](Component& c, const nlohmann::json& j, Context&) -> std::string {
                                    M v{};
                                    if (!FieldCodec<M>::read(j, v)) return refusal<M>(j);
                                    if (v < lo || v > hi)
                                        return "expected " + std::to_string(lo) + " to " + std::to_string(hi) +
                                               ", got " + describeValue(j);
                                    static_cast<T&>(c).*member = v;
                                    return {};
                                }});
        return *this;
    }
    // A reference to another object by name; resolved once the copy is whole.
    template <class B, class = std::enable_if_t<std::is_base_of_v<B, T>>>
    Builder& object(const std::string& name, GameObject* B::*member, bool required = false) {
        type_.fields.push_back({name, "object", required,
                                [member, name](Component& c, const nlohmann::json& j, Context& ctx) -> std::string {
                                    if (j.is_null()) return {};
                                    if (!j.is_string()) return "expected an object name, got " + describeValue(j);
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
    template <class C, class B, class = std::enable_if_t<std::is_base_of_v<B, T>>>
    Builder& component(const std::string& name, C* B::*member, bool required = false) {
        type_.fields.push_back({name, "object", required,
                                [member](Component& c, const nlohmann::json& j, Context& ctx) -> std::string {
                                    if (j.is_null()) return {};
                                    if (!j.is_string()) return "expected an object name, got " + describeValue(j);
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
