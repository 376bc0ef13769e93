#include "session/TiledMap.h"

#include <set>

namespace session {

using engine::PrefabError;
using nlohmann::json;

const TiledProperty* TiledObject::property(const std::string& n) const {
    for (auto& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

std::string TiledObject::label() const {
    return (name.empty() ? (type.empty() ? std::string("Object") : type) : name) + " (id " + std::to_string(id) + ")";
}

const TiledObject* TiledMap::object(int id) const {
    for (auto& o : objects)
        if (o.id == id) return &o;
    return nullptr;
}

namespace {

struct Reader {
    const std::string& file;
    std::vector<PrefabError>& errors;
    TiledMap& map;
    std::set<int> ids;

    void error(const std::string& object, const std::string& property, std::string message) {
        errors.push_back({file, object, property, std::move(message)});
    }

    bool number(const json& j, const char* key, float& out, const std::string& object, bool required) {
        if (!j.contains(key)) {
            if (required) error(object, key, "missing");
            return !required;
        }
        if (!j[key].is_number()) {
            error(object, key, "expected a number, got " + j[key].dump());
            return false;
        }
        out = j[key].get<float>();
        return true;
    }

    std::vector<TiledProperty> properties(const json& j, const std::string& object) {
        std::vector<TiledProperty> out;
        if (!j.contains("properties")) return out;
        if (!j["properties"].is_array()) {
            error(object, "properties", "expected a list of properties");
            return out;
        }
        std::set<std::string> seen;
        for (auto& p : j["properties"]) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
                error(object, "properties", "each property needs a name and a value, got " + p.dump());
                continue;
            }
            TiledProperty tp;
            tp.name = p["name"].get<std::string>();
            if (p.contains("type")) {
                if (!p["type"].is_string()) {
                    error(object, tp.name, "the property's type must be a string");
                    continue;
                }
                tp.type = p["type"].get<std::string>();
            }
            if (p.contains("propertytype") && p["propertytype"].is_string())
                tp.propertyType = p["propertytype"].get<std::string>();
            tp.value = p["value"];
            if (!seen.insert(tp.name).second) {
                error(object, tp.name, "set twice");
                continue;
            }
            out.push_back(std::move(tp));
        }
        return out;
    }

    std::optional<std::vector<engine::Vec2>> points(const json& list, const std::string& object, const char* key) {
        if (!list.is_array()) {
            error(object, key, "expected a list of points");
            return std::nullopt;
        }
        std::vector<engine::Vec2> out;
        for (auto& p : list) {
            if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() ||
                !p["y"].is_number()) {
                error(object, key, "each point needs numbers x and y, got " + p.dump());
                return std::nullopt;
            }
            out.push_back({p["x"].get<float>(), p["y"].get<float>()});
        }
        return out;
    }

    void object(const json& j, const std::string& layerName, float offsetX, float offsetY) {
        if (!j.is_object()) {
            error("", "objects", "each object must be a JSON object");
            return;
        }
        TiledObject o;
        o.layer = layerName;
        if (!j.contains("id") || !j["id"].is_number_integer()) {
            error(j.value("name", std::string()), "id", "every object needs its integer id");
            return;
        }
        o.id = j["id"].get<int>();
        if (j.contains("name") && j["name"].is_string()) o.name = j["name"].get<std::string>();
        // Tiled 1.8 writes the object's type as "type"; later versions call it "class".
        for (const char* key : {"type", "class"})
            if (o.type.empty() && j.contains(key) && j[key].is_string()) o.type = j[key].get<std::string>();
        std::string label = o.label();
        if (!ids.insert(o.id).second) error(label, "id", "two objects have this id");
        if (j.contains("gid")) {
            error(label, "gid", "tile objects are not used in levels; use a shape or a point");
            return;
        }
        if (j.contains("text")) {
            error(label, "text", "text objects are not used in levels");
            return;
        }
        if (j.contains("template")) {
            error(label, "template",
                  "Tiled object templates are not used; give the object the type of a template of assets/prefabs");
            return;
        }
        bool ok = number(j, "x", o.x, label, true) & number(j, "y", o.y, label, true) &
                  number(j, "width", o.width, label, false) & number(j, "height", o.height, label, false) &
                  number(j, "rotation", o.rotation, label, false);
        o.x += offsetX;
        o.y += offsetY;
        if (j.contains("visible") && j["visible"].is_boolean()) o.visible = j["visible"].get<bool>();
        if (j.value("ellipse", false)) o.shape = TiledShape::Ellipse;
        else if (j.value("point", false)) o.shape = TiledShape::Point;
        else if (j.contains("polygon") || j.contains("polyline")) {
            const char* key = j.contains("polygon") ? "polygon" : "polyline";
            o.shape = j.contains("polygon") ? TiledShape::Polygon : TiledShape::Polyline;
            auto pts = points(j[key], label, key);
            std::size_t least = o.shape == TiledShape::Polygon ? 3 : 2;
            if (!pts) ok = false;
            else if (pts->size() < least) {
                error(label, key, "needs at least " + std::to_string(least) + " points");
                ok = false;
            } else {
                o.points = std::move(*pts);
            }
        }
        o.properties = properties(j, label);
        if (ok) map.objects.push_back(std::move(o));
    }

    void layers(const json& list, float offsetX, float offsetY) {
        if (!list.is_array()) {
            error("", "layers", "expected a list of layers");
            return;
        }
        for (auto& l : list) {
            if (!l.is_object()) {
                error("", "layers", "each layer must be a JSON object");
                continue;
            }
            std::string name = l.value("name", std::string());
            std::string type = l.value("type", std::string());
            float ox = offsetX + l.value("offsetx", 0.f), oy = offsetY + l.value("offsety", 0.f);
            if (type == "group") {
                layers(l.value("layers", json::array()), ox, oy);
            } else if (type == "objectgroup") {
                if (!l.contains("objects")) continue;
                if (!l["objects"].is_array()) {
                    error("", "layers", "layer \"" + name + "\": expected a list of objects");
                    continue;
                }
                for (auto& o : l["objects"]) object(o, name, ox, oy);
            } else {
                error("", "layers",
                      "layer \"" + name + "\" is a " + (type.empty() ? std::string("layer of no type") : type) +
                          "; levels use object layers only");
            }
        }
    }
};

}  // namespace

std::optional<TiledMap> ParseTiledMap(const std::string& text, const std::string& file,
                                      std::vector<PrefabError>& errors) {
    std::size_t before = errors.size();
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        errors.push_back({file, "", "", "not a Tiled map: the file is not a JSON object"});
        return std::nullopt;
    }
    TiledMap map;
    map.file = file;
    Reader r{file, errors, map, {}};
    if (j.value("type", std::string("map")) != "map") r.error("", "type", "not a Tiled map");
    if (j.value("infinite", false))
        r.error("", "infinite", "an infinite map has no fixed centre; turn \"Infinite\" off in the map's properties");
    if (j.value("orientation", std::string("orthogonal")) != "orthogonal")
        r.error("", "orientation", "levels are orthogonal maps");
    int size[4] = {0, 0, 0, 0};
    const char* keys[4] = {"width", "height", "tilewidth", "tileheight"};
    for (int i = 0; i < 4; ++i) {
        if (j.contains(keys[i]) && j[keys[i]].is_number_integer() && j[keys[i]].get<int>() > 0)
            size[i] = j[keys[i]].get<int>();
        else
            r.error("", keys[i], "the map needs a whole number above 0");
    }
    map.pixelWidth = static_cast<float>(size[0] * size[2]);
    map.pixelHeight = static_cast<float>(size[1] * size[3]);
    map.properties = r.properties(j, "");
    if (!j.contains("layers")) r.error("", "layers", "the map has no layers");
    else r.layers(j["layers"], 0, 0);
    if (errors.size() > before) return std::nullopt;
    return map;
}

}  // namespace session
