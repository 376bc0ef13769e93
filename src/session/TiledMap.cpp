/*
 * Turns the JSON text of a Tiled map into a TiledMap, or into a list of everything found wrong
 * with it. ParseTiledMap checks the map's own settings and then lets a Reader walk the layers,
 * adding up group offsets on the way down to the objects. An object made from a template is first
 * merged with it, the template file being read once and kept for the rest of the parse. A fault is
 * logged and reading goes on where it can, so one run reports many mistakes; a single new error is
 * enough to withhold the map.
 */
#include "session/TiledMap.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "platform/JsonText.h"

namespace session {

using engine::PrefabError;
using nlohmann::json;

// Searches in file order and gives nullptr when the name is not set. The pointer leads into
// `properties`, so it holds only as long as that list is not changed.
const TiledProperty* TiledObject::property(const std::string& n) const {
    for (auto& p : properties)
        if (p.name == n) return &p;
    return nullptr;
}

// Names the object in messages by the first of name, type and "Object" that is there, always with
// the id: a nameless object of type "Wall" with id 7 is "Wall (id 7)", and without a type it is
// "Object (id 7)".
std::string TiledObject::label() const {
    return (name.empty() ? (type.empty() ? std::string("Object") : type) : name) + " (id " + std::to_string(id) + ")";
}

// Looks through the objects one by one; nullptr when none has the id. Ids are unique in a map that
// ParseTiledMap returned, since a repeated one is an error. The pointer is into `objects` and does
// not outlive a change to that list.
const TiledObject* TiledMap::object(int id) const {
    for (auto& o : objects)
        if (o.id == id) return &o;
    return nullptr;
}

namespace {

// An object template as an object takes it: its object, and how its picture is placed.
struct Template {
    // Kept without id, x and y, which belong to the placed object.
    json object;
    bool tile = false;       // the object is a tile of the template's tileset: the editor's picture
    std::string alignment;   // the tileset's object alignment
    // Set as the last step of loading; a template that failed stays in the cache with false.
    bool ok = false;
};

// A file named by a map or a template, as a path under the assets; nullopt when it leads out of them.
std::optional<std::string> besides(const std::string& from, const std::string& name) {
    // Works on the text of the path alone and does not look at the disk. From "levels/a.tmj" the
    // name "../objects/pin.tj" gives "objects/pin.tj", while "../../pin.tj" comes out as
    // "../pin.tj" and is turned down.
    std::filesystem::path named(name);
    if (name.empty() || named.is_absolute() || named.has_root_name()) return std::nullopt;
    auto path = (std::filesystem::path(from).parent_path() / named).lexically_normal();
    std::string s = path.generic_string();
    if (s.empty() || path.is_absolute() || s.compare(0, 2, "..") == 0) return std::nullopt;
    return s;
}

// The state of one parse. It holds references to the caller's file name, error list, map and file
// reader, so it must not outlive them. The methods log a fault themselves, except jsonFile and
// loadTemplate, which hand the reason back in `why` for templateOf to log against an object.
struct Reader {
    const std::string& file;
    std::vector<PrefabError>& errors;
    TiledMap& map;
    const TiledFileReader& read;
    // Object ids met so far, across all layers, since an id is unique in the whole map.
    std::set<int> ids;
    // Keeps the message about too many objects to a single one.
    bool tooMany = false;
    // Templates by their path under the assets. templateOf hands out pointers to the entries,
    // which stay valid as more are added because a std::map does not move its nodes.
    std::map<std::string, Template> templates;

    // An empty `object` means the fault is the map's own. Logging does not stop the reading;
    // ParseTiledMap sees later that the list has grown.
    void error(const std::string& object, const std::string& property, std::string message) {
        errors.push_back({file, object, property, std::move(message)});
    }

    // Returns whether reading may count on the value. A missing optional key gives true and leaves
    // `out` at what it was; a missing required key, a value that is not a number or one out of
    // range is logged and gives false.
    bool number(const json& j, const char* key, float& out, const std::string& object, bool required) {
        if (!j.contains(key)) {
            if (required) error(object, key, "missing");
            return !required;
        }
        if (!j[key].is_number()) {
            error(object, key, "expected a number, got " + engine::shortDump(j[key]));
            return false;
        }
        double v = j[key].get<double>();
        // The key is made a std::string because comparing two char pointers would compare
        // addresses. Rotation has a limit of its own; the other keys share the coordinate limit.
        double limit = std::string(key) == "rotation" ? kMaxRotation : kMaxCoordinate;
        // Written as "not within the limit" so that a value that compares false with everything,
        // such as NaN, is refused too.
        if (!(std::fabs(v) <= limit)) {
            error(object, key,
                  "the number " + engine::shortDump(j[key]) + " is beyond +-" +
                      std::to_string(static_cast<long long>(limit)));
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }

    // A key Tiled writes as true or false; a value of another kind is an error, not a default.
    bool flag(const json& j, const char* key, const std::string& object, bool fallback = false) {
        if (!j.contains(key)) return fallback;
        if (j[key].is_boolean()) return j[key].get<bool>();
        error(object, key, "expected true or false, got " + engine::shortDump(j[key]));
        return fallback;
    }

    // A missing key quietly gives the fallback, while a value of another kind also logs an error.
    // The fallback then only lets the reading go on, as the map is withheld in the end.
    std::string text(const json& j, const char* key, const std::string& object, const std::string& fallback = {}) {
        if (!j.contains(key)) return fallback;
        if (j[key].is_string()) return j[key].get<std::string>();
        error(object, key, "expected a string, got " + engine::shortDump(j[key]));
        return fallback;
    }

    // Reads the "properties" list of an object or of the map. A bad entry is logged and skipped
    // while the others are still read; a list that is too long is not read at all.
    std::vector<TiledProperty> properties(const json& j, const std::string& object) {
        std::vector<TiledProperty> out;
        if (!j.contains("properties")) return out;
        if (!j["properties"].is_array()) {
            error(object, "properties", "expected a list of properties");
            return out;
        }
        if (j["properties"].size() > kMaxProperties) {
            error(object, "properties", "more than " + std::to_string(kMaxProperties) + " properties");
            return out;
        }
        std::set<std::string> seen;
        for (auto& p : j["properties"]) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
                error(object, "properties", "each property needs a name and a value, got " + engine::shortDump(p));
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
            // The value is kept as raw JSON beside its declared type, and is not checked against
            // that type here.
            tp.value = p["value"];
            // The first property of a name stays and the repeat is logged, so lookup by name has
            // one answer.
            if (!seen.insert(tp.name).second) {
                error(object, tp.name, "set twice");
                continue;
            }
            out.push_back(std::move(tp));
        }
        return out;
    }

    // Gives all the points or none: one bad point drops the list, and nullopt means the fault has
    // been logged. The points are kept as written, without the object's position or the layer
    // offset added.
    std::optional<std::vector<engine::Vec2>> points(const json& list, const std::string& object, const char* key) {
        if (!list.is_array()) {
            error(object, key, "expected a list of points");
            return std::nullopt;
        }
        if (list.size() > kMaxPoints) {
            error(object, key, "more than " + std::to_string(kMaxPoints) + " points");
            return std::nullopt;
        }
        std::vector<engine::Vec2> out;
        for (auto& p : list) {
            if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() ||
                !p["y"].is_number()) {
                error(object, key, "each point needs numbers x and y, got " + engine::shortDump(p));
                return std::nullopt;
            }
            double x = p["x"].get<double>(), y = p["y"].get<double>();
            // Checked as doubles, before the narrowing to float below.
            if (!(std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate)) {
                error(object, key,
                      "the point " + engine::shortDump(p) + " is beyond +-" +
                          std::to_string(static_cast<long long>(kMaxCoordinate)));
                return std::nullopt;
            }
            out.push_back({static_cast<float>(x), static_cast<float>(y)});
        }
        return out;
    }

    // A JSON file beside `from`, or nullopt with the reason in `why`.
    std::optional<json> jsonFile(const std::string& path, const char* what, std::string& why) {
        // A parse that was given no file reader can still read maps that use no templates.
        if (!read) {
            why = std::string(what) + " \"" + path + "\" cannot be read here";
            return std::nullopt;
        }
        auto text = read(path);
        if (!text) {
            why = std::string("no such ") + what + " \"" + path + "\" in the assets";
            return std::nullopt;
        }
        std::vector<PrefabError> parseErrors;
        auto parsed = engine::parseJsonText(*text, path, parseErrors);
        if (!parsed) {
            // Only the first parse error is passed on, as the caller has room for one reason.
            why = parseErrors.empty() ? std::string(what) + " \"" + path + "\" is not JSON" : parseErrors.front().describe();
            return std::nullopt;
        }
        if (!parsed->is_object()) {
            why = std::string(what) + " \"" + path + "\" is not a JSON object";
            return std::nullopt;
        }
        return parsed;
    }

    // Reads a template and, when it shows a tile, the tileset needed to know how its picture is
    // anchored. Each early return leaves `ok` false and the reason in `why`; nothing is logged
    // here.
    Template loadTemplate(const std::string& path, std::string& why) {
        Template t;
        auto j = jsonFile(path, "object template", why);
        if (!j) return t;
        if (j->contains("type") && (*j)["type"] != "template") {
            why = "\"" + path + "\" is not a Tiled object template";
            return t;
        }
        if (!j->contains("object") || !(*j)["object"].is_object()) {
            why = "the object template \"" + path + "\" holds no object";
            return t;
        }
        t.object = (*j)["object"];
        // Templates are one level deep, so merging needs no recursion and cannot run in a circle.
        if (t.object.contains("template")) {
            why = "the object template \"" + path + "\" is made from another template, which Tiled does not do";
            return t;
        }
        // The object that uses the template has to bring its own id and position. Left in, the
        // template's values would hide that one is missing, and objects would share an id.
        for (const char* placed : {"id", "x", "y"}) t.object.erase(placed);
        if (t.object.contains("gid")) {
            const json& gid = t.object["gid"];
            // Without a tileset this is a null value, which the check below reports like any other
            // incomplete one.
            const json ts = j->contains("tileset") ? (*j)["tileset"] : json();
            if (!ts.is_object() || !ts.contains("firstgid") || !ts["firstgid"].is_number_integer() ||
                !ts.contains("source") || !ts["source"].is_string()) {
                why = "the object template \"" + path + "\" shows a tile but names no tileset with firstgid and source";
                return t;
            }
            // The tileset is named relative to the template's folder, not to the map's.
            auto source = besides(path, ts["source"].get<std::string>());
            if (!source) {
                why = "the tileset \"" + ts["source"].get<std::string>() + "\" of \"" + path +
                      "\" is not inside the assets folder";
                return t;
            }
            auto tileset = jsonFile(*source, "tileset", why);
            if (!tileset) return t;
            double first = ts["firstgid"].get<double>();
            // A tileset that gives no count is taken to hold one tile. With firstgid 1 and
            // tilecount 4 the tiles 1 to 4 are accepted. Tiled marks a flipped tile in the high
            // bits of its number, so a flipped picture falls outside the range and is refused as
            // well.
            double count = tileset->contains("tilecount") && (*tileset)["tilecount"].is_number_integer()
                               ? (*tileset)["tilecount"].get<double>() : 1;
            if (!gid.is_number_integer() || gid.get<double>() < first || gid.get<double>() >= first + count) {
                why = "the object template \"" + path + "\" shows the tile " + engine::shortDump(gid) +
                      ", which its tileset \"" + *source + "\" does not hold";
                return t;
            }
            t.tile = true;
            // Stands when the tileset names no alignment. Since only "topleft" makes a rectangle
            // in object(), such a picture marks a point.
            t.alignment = "unspecified";
            if (tileset->contains("objectalignment")) {
                if (!(*tileset)["objectalignment"].is_string()) {
                    why = "the tileset \"" + *source + "\": objectalignment must be a string";
                    return t;
                }
                t.alignment = (*tileset)["objectalignment"].get<std::string>();
            }
        }
        t.ok = true;
        return t;
    }

    // The template an object names, or null with its fault reported once, on the first object that names it.
    const Template* templateOf(const json& ref, const std::string& label) {
        if (!ref.is_string() || ref.get<std::string>().empty()) {
            error(label, "template", "expected the path of a Tiled object template, got " + engine::shortDump(ref));
            return nullptr;
        }
        std::string name = ref.get<std::string>();
        // Resolved against the map's folder, so two spellings of one file share a cache entry.
        auto path = besides(file, name);
        if (!path) {
            error(label, "template", "the template \"" + name + "\" is not inside the assets folder");
            return nullptr;
        }
        // A template that failed before gives null without a message, as the first object to name
        // it has already reported the fault.
        if (auto found = templates.find(*path); found != templates.end())
            return found->second.ok ? &found->second : nullptr;
        // Failed templates count towards the limit too, because they keep their entry.
        if (templates.size() >= kMaxTemplates) {
            error(label, "template", "more than " + std::to_string(kMaxTemplates) + " object templates in one map");
            return nullptr;
        }
        std::string why;
        // Stored even when loading failed, so that the file is not read again for the next object.
        Template& t = templates[*path] = loadTemplate(*path, why);
        if (!t.ok) error(label, "template", why);
        return t.ok ? &t : nullptr;
    }

    // The template's object with the object's own values laid over it; properties by name.
    static json merged(const Template& t, const json& own) {
        // Starts from a copy, as the cached template serves other objects. A key of the object
        // replaces the template's, except that two property lists are joined: a template with
        // speed 2 and hp 3 and an object with hp 5 give speed 2 and hp 5.
        json out = t.object;
        for (auto& [key, value] : own.items()) {
            // The reference has done its work and is not part of the resulting object.
            if (key == "template") continue;
            if (key == "properties" && value.is_array() && out.contains("properties") && out["properties"].is_array()) {
                json props = out["properties"];
                for (auto& p : value) {
                    bool replaced = false;
                    if (p.is_object() && p.contains("name"))
                        for (auto& q : props)
                            if (q.is_object() && q.contains("name") && q["name"] == p["name"]) {
                                q = p;
                                replaced = true;
                                break;
                            }
                    // A malformed entry is passed on too, so that properties() reports it.
                    if (!replaced) props.push_back(p);
                }
                out["properties"] = std::move(props);
                continue;
            }
            // Also taken when one of the two property lists is missing or is not a list;
            // properties() then checks what came out.
            out[key] = value;
        }
        return out;
    }

    // Reads one object and adds it to the map if its numbers and shape hold up. The offsets are
    // the sum of those of its layer and the groups around it. After a fault that makes the rest
    // meaningless it returns at once; after others it reads on to report more.
    void object(const json& own, const std::string& layerName, float offsetX, float offsetY) {
        const Template* made = nullptr;
        json withTemplate;
        if (own.is_object() && own.contains("template")) {
            // Built by hand from the object's own keys, since the template must be found before
            // the merged object can be read.
            std::string label = "Object";
            if (own.contains("name") && own["name"].is_string() && !own["name"].get<std::string>().empty())
                label = own["name"].get<std::string>();
            if (own.contains("id") && own["id"].is_number_integer())
                label += " (id " + std::to_string(own["id"].get<long long>()) + ")";
            made = templateOf(own["template"], label);
            if (!made) return;
            // An object may repeat its template's gid but not change it. The test of `tile` comes
            // first because only a template with a picture is sure to have the key that is then
            // read.
            if (own.contains("gid") && (!made->tile || own["gid"] != made->object["gid"])) {
                error(label, "gid",
                      made->tile ? "a template's picture is not flipped or swapped in levels; turn the object instead"
                                 : "tile objects are not used in levels; use a shape or a point");
                return;
            }
            withTemplate = merged(*made, own);
        }
        // Refers to the merged copy or to the original; `withTemplate` is declared at the top so
        // that it lives as long as this reference.
        const json& j = made ? withTemplate : own;
        if (!j.is_object()) {
            error("", "objects", "each object must be a JSON object");
            return;
        }
        // Counts the objects accepted so far, not those that were refused.
        if (map.objects.size() >= kMaxObjects) {
            if (!tooMany) error("", "objects", "more than " + std::to_string(kMaxObjects) + " objects");
            tooMany = true;
            return;
        }
        TiledObject o;
        o.layer = layerName;
        std::string named = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
        // The range is tested as a double before the value is read as an int, so an id too large
        // for an int is reported and not cut down to another number.
        if (!j.contains("id") || !j["id"].is_number_integer() || j["id"].get<double>() < 1 ||
            j["id"].get<double>() > INT_MAX) {
            error(named, "id", "every object needs its id, a whole number from 1");
            return;
        }
        o.id = j["id"].get<int>();
        // A wrong kind of name is reported under the id alone, as there is no name to show yet.
        o.name = text(j, "name", "Object (id " + std::to_string(o.id) + ")");
        // Tiled 1.8 writes the object's type as "type"; later versions call it "class".
        for (const char* key : {"type", "class"})
            if (o.type.empty()) o.type = text(j, key, o.label());
        // Taken after name and type are both known, so the messages below use the fullest label.
        std::string label = o.label();
        // Reading goes on after a repeated id to find other faults; the error alone already keeps
        // the map from being returned.
        if (!ids.insert(o.id).second) error(label, "id", "two objects have this id");
        bool tile = made && made->tile;
        // A picture is accepted only through a template, whose tileset tells how it is anchored.
        if (j.contains("gid") && !tile) {
            error(label, "gid", "tile objects are not used in levels; use a shape or a point");
            return;
        }
        if (j.contains("text")) {
            error(label, "text", "text objects are not used in levels");
            return;
        }
        // Joined with & and not &&, so that all five numbers are read and each bad one is
        // reported. Only x and y are required.
        bool ok = number(j, "x", o.x, label, true) & number(j, "y", o.y, label, true) &
                  number(j, "width", o.width, label, false) & number(j, "height", o.height, label, false) &
                  number(j, "rotation", o.rotation, label, false);
        o.x += offsetX;
        o.y += offsetY;
        o.visible = flag(j, "visible", label, true);
        // An ellipse is tested before a point, and both before a list of points; an object with
        // none of these keys keeps the shape a new TiledObject has.
        bool ellipse = flag(j, "ellipse", label), point = flag(j, "point", label);
        if (tile) {
            // Placed by its top-left corner, the picture covers the rectangle it stands for; placed
            // by another anchor it marks a point, and keeps its size so that Tiled shows it as the game does.
            if (made->alignment == "topleft") {
                o.shape = TiledShape::Rectangle;
            } else {
                o.shape = TiledShape::Point;
                float w = 0, h = 0;
                const json& pic = made->object;
                if (pic.contains("width") && pic["width"].is_number()) w = pic["width"].get<float>();
                if (pic.contains("height") && pic["height"].is_number()) h = pic["height"].get<float>();
                // Half a pixel of difference is allowed for rounding: with a template 64 wide, an
                // object of 64.4 passes and one of 65 is refused. An object that gives no size has
                // the template's from the merge and passes.
                if (std::fabs(o.width - w) > 0.5f || std::fabs(o.height - h) > 0.5f) {
                    error(label, "width",
                          "the template's picture marks a point and keeps its size (" + engine::shortDump(json(w)) +
                              " x " + engine::shortDump(json(h)) + " px); resize the template's picture instead");
                    ok = false;
                }
                // A point has no extent; the size has served only for the check above.
                o.width = o.height = 0;
            }
        } else if (ellipse) o.shape = TiledShape::Ellipse;
        else if (point) o.shape = TiledShape::Point;
        else if (j.contains("polygon") || j.contains("polyline")) {
            const char* key = j.contains("polygon") ? "polygon" : "polyline";
            o.shape = j.contains("polygon") ? TiledShape::Polygon : TiledShape::Polyline;
            auto pts = points(j[key], label, key);
            // Fewer points than this enclose no area, or draw no line.
            std::size_t least = o.shape == TiledShape::Polygon ? 3 : 2;
            if (!pts) ok = false;
            else if (pts->size() < least) {
                error(label, key, "needs at least " + std::to_string(least) + " points");
                ok = false;
            } else {
                o.points = std::move(*pts);
            }
        }
        // Read even when the shape or a number was bad, so that faults in the properties show in
        // the same run.
        o.properties = properties(j, label);
        if (ok) map.objects.push_back(std::move(o));
    }

    // Walks a list of layers in file order and goes into groups by calling itself. A bad layer is
    // skipped and its neighbours are still read.
    void layers(const json& list, float offsetX, float offsetY, int depth = 0) {
        if (!list.is_array()) {
            error("", "layers", "expected a list of layers");
            return;
        }
        for (auto& l : list) {
            if (!l.is_object()) {
                error("", "layers", "each layer must be a JSON object");
                continue;
            }
            std::string name = text(l, "name", "");
            std::string type = text(l, "type", "");
            std::string where = "layer \"" + name + "\"";
            float dx = 0, dy = 0;
            if (!number(l, "offsetx", dx, where, false) || !number(l, "offsety", dy, where, false)) continue;
            // Offsets add up on the way down: a layer at offsetx 5 in a group at 10 moves its
            // objects by 15.
            float ox = offsetX + dx, oy = offsetY + dy;
            if (type == "group") {
                // Bounds the recursion, so a deeply nested file cannot use up the stack. The map's
                // own list is depth 0.
                if (depth >= kMaxGroupDepth) {
                    error(where, "layers", "group layers nest deeper than " + std::to_string(kMaxGroupDepth));
                    continue;
                }
                if (l.contains("layers")) layers(l["layers"], ox, oy, depth + 1);
            } else if (type == "objectgroup") {
                // A layer without an object list is an empty one, not a fault.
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

// Returns the map only when this call has added no error, so a caller does not get a map with
// parts left out. `read` fetches the templates and tilesets the map names.
std::optional<TiledMap> ParseTiledMap(const std::string& text, const std::string& file,
                                      std::vector<PrefabError>& errors, const TiledFileReader& read) {
    // The caller's list may already hold errors from elsewhere; only those added from here on
    // count against this map.
    std::size_t before = errors.size();
    auto parsed = engine::parseJsonText(text, file, errors);
    if (!parsed) return std::nullopt;
    const json& j = *parsed;
    if (!j.is_object()) {
        errors.push_back({file, "", "", "not a Tiled map: the file is not a JSON object"});
        return std::nullopt;
    }
    TiledMap map;
    map.file = file;
    // The values follow the order of Reader's fields. It writes straight into `map`, which
    // therefore has to stay in place until the reading is done.
    Reader r{file, errors, map, read, {}, false, {}};
    // Here and for the orientation, a missing key passes as the expected value, while a different
    // one is an error.
    if (r.text(j, "type", "", "map") != "map") r.error("", "type", "not a Tiled map");
    if (r.flag(j, "infinite", ""))
        r.error("", "infinite", "an infinite map has no fixed centre; turn \"Infinite\" off in the map's properties");
    if (r.text(j, "orientation", "", "orthogonal") != "orthogonal")
        r.error("", "orientation", "levels are orthogonal maps");
    // A dimension that fails its check stays 0, so its product below is 0 too and the same mistake
    // is not reported a second time as a map that is too large.
    long long size[4] = {0, 0, 0, 0};
    const char* keys[4] = {"width", "height", "tilewidth", "tileheight"};
    for (int i = 0; i < 4; ++i) {
        if (j.contains(keys[i]) && j[keys[i]].is_number_integer() && j[keys[i]].get<double>() >= 1 &&
            j[keys[i]].get<double>() <= kMaxMapPixels)
            size[i] = j[keys[i]].get<long long>();
        else
            r.error("", keys[i], "the map needs a whole number from 1 to " + std::to_string(kMaxMapPixels));
    }
    // Pairs each count of tiles with the tile size two places on: width with tilewidth, height
    // with tileheight. A map 20 tiles wide with tiles of 64 is 1280 pixels wide.
    for (int i = 0; i < 2; ++i)
        if (size[i] * size[i + 2] > kMaxMapPixels)
            r.error("", keys[i], std::string("the map is more than ") + std::to_string(kMaxMapPixels) + " pixels " +
                                     (i == 0 ? "wide" : "high"));
    map.pixelWidth = static_cast<float>(size[0] * size[2]);
    map.pixelHeight = static_cast<float>(size[1] * size[3]);
    map.properties = r.properties(j, "");
    if (!j.contains("layers")) r.error("", "layers", "the map has no layers");
    else r.layers(j["layers"], 0, 0);
    // Covers what the Reader logged in the layers as well as the checks above, so objects already
    // gathered are dropped with the map.
    if (errors.size() > before) return std::nullopt;
    return map;
}

}  // namespace session
