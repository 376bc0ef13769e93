/*
 * Turns the prefab JSON files on disk and the component registry into one JSON array of type
 * entries, and can write it to a file. tiledObjectTypes gathers the prefab names, and readTemplate
 * flattens each prefab with its bases into an Authored record. A registered component not covered
 * by a prefab or left out gets a record with no values. objectType then makes an entry from either
 * kind of record, asking property() for each field's type and default. Nothing is kept between
 * calls.
 */
#include "session/TiledTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "meta/RegisterMeta.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

namespace session {

using nlohmann::json;
using Registry = engine::ComponentRegistry;

namespace {

// The enums of brasquel.tiled-project, in value order.
const std::map<std::string, std::vector<std::string>>& enums() {
    // A name's position is its number: property() indexes these lists with an authored integer, so
    // a _moveType of 2 gives "UP". The keys must include every name tiledEnumOf returns, because
    // property() looks them up with at(), which throws on a missing key.
    static const std::map<std::string, std::vector<std::string>> e = {
        {"QUEST_TYPE", {"NONE", "COLLECT", "KILL", "SAVE_HOSTAGE", "OPEN_CHEST", "ALL"}},
        {"SPAWNTYPE", {"WATER", "LAVA", "STONE", "GEMS", "GAS"}},
        {"MOVETYPE", {"RIGHT", "LEFT", "UP", "DOWN", "FREE"}},
    };
    return e;
}

// Fields that the shape an object is drawn as sets; offering them in Tiled would only mislead.
bool setByShape(const std::string& type, const std::string& field) {
    // objectType asks this both when counting field names and when emitting them, so a dropped
    // field never forces a prefix on another component's field of the same name.
    return (type == "BoxCollider2D" && field == "size") || (type == "CircleCollider2D" && field == "radius") ||
           ((type == "PolygonCollider2D" || type == "EdgeCollider2D" || type == "PolygonRenderer" ||
             type == "WallRenderer") &&
            field == "points");
}

std::string hex(float v) {
    // Room for two digits and the terminator. The clamp keeps the number within 0 to 255, so it
    // never needs a third digit; 0.5 becomes 127.5, rounds to 128 and gives "80".
    char buf[3];
    std::snprintf(buf, sizeof buf, "%02x", static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)));
    return buf;
}

// A Tiled property for a field: its Tiled type and a default, from the template's value when it has one.
json property(const std::string& name, const Registry::Field& f, const json* authored) {
    json p = {{"name", name}};
    const std::string& k = f.kind;
    bool has = authored != nullptr;
    if (k == "bool" || k == "int" || k == "float" || k == "string") {
        p["type"] = k;
        json def = k == "bool" ? json(false) : k == "string" ? json("") : json(0);
        // A value of the wrong kind falls back to the blank default. A float field accepts a whole
        // number, but an int field given 1.5 gets 0.
        bool fits = has && ((k == "bool" && authored->is_boolean()) || (k == "int" && authored->is_number_integer()) ||
                            (k == "float" && authored->is_number()) || (k == "string" && authored->is_string()));
        p["value"] = fits ? *authored : def;
    } else if (k == "color") {
        p["type"] = "color";
        engine::Color c;
        if (!has || !engine::FieldCodec<engine::Color>::read(*authored, c)) c = engine::Color::white();
        // Tiled puts alpha first, so opaque red becomes "#ffff0000".
        p["value"] = "#" + hex(c.a) + hex(c.r) + hex(c.g) + hex(c.b);
    } else if (k == "object") {
        p["type"] = "object";
        // Zero is Tiled's "no object". Ids belong to a single map, so a template's own value is
        // not carried over.
        p["value"] = 0;
    } else if (k == "enum" && !tiledEnumOf(f.name).empty()) {
        // An enum field without a list here takes the last branch instead and is offered as JSON
        // text.
        const auto& values = enums().at(tiledEnumOf(f.name));
        p["type"] = "string";
        p["propertytype"] = tiledEnumOf(f.name);
        std::string v = values.front();
        if (has && authored->is_string()) v = authored->get<std::string>();
        // The sign is tested before the conversion to size_t, which would turn a negative number
        // into a huge one. For a spawnType, 3 gives "GEMS" while 7 keeps the first name, "WATER".
        if (has && authored->is_number_integer() && authored->get<int>() >= 0 &&
            authored->get<std::size_t>() < values.size())
            v = values[authored->get<std::size_t>()];
        p["value"] = v;
    } else if (k == "vec2") {
        p["type"] = "class";
        p["propertytype"] = "vec2";
        engine::Vec2 v;
        if (has) engine::FieldCodec<engine::Vec2>::read(*authored, v);
        p["value"] = {{"x", v.x}, {"y", v.y}};
    } else {
        // Lists and other values are written as JSON text.
        p["type"] = "string";
        // A string is used as it stands because dump() would wrap it in quotes; a list such as
        // [1,2] becomes the text "[1,2]".
        p["value"] = has ? (authored->is_string() ? authored->get<std::string>() : authored->dump()) : "";
    }
    return p;
}

// A prefab and its bases merged into one. Each type in `order` appears once, at its first mention,
// and must have an entry in `values`, which objectType reads with at().
struct Authored {
    std::vector<std::string> order;
    std::map<std::string, json> values;  // component type -> its fields as the template sets them
    std::string tag = "Untagged";
    int layer = 0;
};

void readTemplate(engine::Engine& engine, const std::string& name, Authored& out, int depth) {
    // Ends a chain of prefabs that name each other in a circle.
    if (depth > 16) return;
    auto text = engine.resources().loadText("prefabs/" + name, {".json"});
    // With exceptions turned off, malformed text parses to a discarded value. Like a file that is
    // absent, it fails the is_object test and adds nothing.
    json j = text ? json::parse(*text, nullptr, false) : json();
    if (!j.is_object()) return;
    // The base is read before this prefab's own values so that these overwrite it: a base speed of
    // 2 and an own speed of 5 end as 5, while fields only the base sets remain.
    if (j.contains("prefab") && j["prefab"].is_string()) readTemplate(engine, j["prefab"].get<std::string>(), out, depth + 1);
    if (j.contains("tag") && j["tag"].is_string()) out.tag = j["tag"].get<std::string>();
    if (j.contains("layer") && j["layer"].is_number_integer()) out.layer = j["layer"].get<int>();
    if (!j.contains("components") || !j["components"].is_array()) return;
    for (auto& c : j["components"]) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) continue;
        std::string t = c["type"].get<std::string>();
        if (!out.values.count(t)) out.order.push_back(t);
        json& v = out.values[t];
        // operator[] has just created a null for a new type. Making it an object keeps an entry
        // even for a component that sets no fields.
        if (!v.is_object()) v = json::object();
        for (auto& [key, value] : c.items())
            if (key != "type") v[key] = value;
    }
}

// A template offers the fields it sets, with their values: the registry cannot tell a field's default,
// so a field the template leaves alone would be shown with a made-up value. A bare component has
// nothing else to offer and shows every field, with blanks of its kind.
json objectType(const Registry& registry, const std::string& name, const Authored& a, bool onlyAuthored,
                const char* colour) {
    json props = json::array();
    // Counts the components that have a field of each name, including fields a template leaves
    // unset. A shared name is written as "Component.field" even if only one of them ends up being
    // offered.
    std::map<std::string, int> uses;
    for (auto& t : a.order)
        if (auto* reg = registry.find(t))
            for (auto& f : reg->fields)
                if (!setByShape(t, f.name)) ++uses[f.name];
    bool hasTrigger = false;
    for (auto& t : a.order) {
        auto* reg = registry.find(t);
        if (!reg) continue;
        const json& values = a.values.at(t);
        for (auto& f : reg->fields) {
            if (setByShape(t, f.name) || (onlyAuthored && !values.contains(f.name))) continue;
            std::string n = uses[f.name] > 1 ? t + "." + f.name : f.name;
            hasTrigger = hasTrigger || f.name == "isTrigger";
            props.push_back(property(n, f, values.contains(f.name) ? &values.at(f.name) : nullptr));
        }
    }
    props.push_back({{"name", "parent"}, {"type", "object"}, {"value", 0}});
    props.push_back({{"name", "tag"}, {"type", "string"}, {"value", a.tag}});
    props.push_back({{"name", "layer"}, {"type", "int"}, {"value", a.layer}});
    props.push_back({{"name", "collider"}, {"type", "bool"}, {"value", true}});
    // Added only when no component offered its own isTrigger, prefixed or not.
    if (!hasTrigger) props.push_back({{"name", "isTrigger"}, {"type", "bool"}, {"value", false}});
    // Compares bytes, so prefixed names that start with a capital come before lower-case ones.
    std::sort(props.begin(), props.end(),
              [](const json& x, const json& y) { return x["name"].get<std::string>() < y["name"].get<std::string>(); });
    return {{"name", name}, {"color", colour}, {"properties", props}};
}

}  // namespace

// Goes by the field name alone, so equally named fields of different components share one enum.
std::string tiledEnumOf(const std::string& field) {
    if (field == "questType") return "QUEST_TYPE";
    if (field == "_spawnType" || field == "spawnType") return "SPAWNTYPE";
    if (field == "_moveType" || field == "moveType") return "MOVETYPE";
    return {};
}

json tiledObjectTypes(engine::Engine& engine) {
    const Registry& registry = engine.registry();
    // A scratch registry, filled only to learn which names to leave out; the engine's own registry
    // is not touched.
    Registry menus;
    registerMeta(menus);
    std::vector<std::string> menuNames = menus.names();
    const std::set<std::string> leaveOut(menuNames.begin(), menuNames.end());
    json types = json::array();
    // The set sorts the names, so the output does not depend on the order in which the disk lists
    // files.
    std::set<std::string> templates;
    std::error_code ec;
    std::filesystem::path folder = engine.resources().root() / "prefabs";
    // With `ec`, a folder that cannot be opened gives an empty range instead of an exception, and
    // only components are listed.
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            templates.insert(entry.path().lexically_relative(folder).replace_extension().generic_string());
    for (auto& name : templates) {
        Authored a;
        readTemplate(engine, name, a, 0);
        types.push_back(objectType(registry, name, a, true, "#ff3c8dbc"));
    }
    for (auto& name : registry.names()) {
        // A template with the same name as a component takes its place, so no name is listed
        // twice.
        if (templates.count(name) || leaveOut.count(name) || name == "MapLevelManager") continue;
        Authored a;
        a.order.push_back(name);
        // The empty object satisfies objectType's at() and leaves every field without an authored
        // value.
        a.values[name] = json::object();
        types.push_back(objectType(registry, name, a, false, "#ffa0a0a4"));
    }
    return types;
}

int exportTiledTypes(engine::Engine& engine, const std::string& file) {
    std::ofstream out(file, std::ios::binary);
    out << tiledObjectTypes(engine).dump(2) << "\n";
    // Writing to a stream that failed to open does nothing and leaves it failed, so this one test
    // also covers a path that cannot be opened.
    if (!out) {
        engine.log().error("cannot write the Tiled object types to \"" + file + "\"");
        return 1;
    }
    return 0;
}

}  // namespace session
