/*
 * Builds a level from a Tiled map: the text is parsed, Builder turns the map's objects into one
 * prefab tree under a root component, and the engine instantiates that tree. Builder works in
 * passes over a shared list of items: it describes the objects, indexes them by id and name,
 * settles their parents and then fills in their components. Errors are gathered along the way
 * rather than stopping at the first, and a level with errors at the parse or build stage is not
 * instantiated. Before engine errors are logged, they are matched back to the map's objects.
 */
#include "session/LevelLoader.h"

#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/JsonText.h"
#include "platform/Resources.h"
#include "session/TiledMap.h"

namespace session {

using engine::PrefabError;
using engine::Vec2;
using nlohmann::json;
using Registry = engine::ComponentRegistry;

// Names the level's root after its file: "levels/level_07.tmj" gives "Level 7" and "level_000"
// gives "Level 0". A stem with anything but digits after the prefix, or with nothing after it, is
// used unchanged, as in "hero_chest".
std::string levelRootName(const std::string& file) {
    std::string stem = std::filesystem::path(file).stem().string();
    const std::string prefix = "level_";
    if (stem.size() > prefix.size() && stem.compare(0, prefix.size(), prefix) == 0 &&
        stem.find_first_not_of("0123456789", prefix.size()) == std::string::npos) {
        std::size_t first = stem.find_first_not_of('0', prefix.size());
        return "Level " + (first == std::string::npos ? std::string("0") : stem.substr(first));
    }
    return stem;
}

namespace {

// The component on every level's root; the map's own properties set its fields.
constexpr const char* kRootComponent = "MapLevelManager";
constexpr float kPi = 3.14159265358979f;
// The types shapeCollider looks for, to resize a template's collider instead of adding a second
// one.
const std::set<std::string> kColliders = {"BoxCollider2D", "CircleCollider2D", "PolygonCollider2D",
                                          "EdgeCollider2D"};
// Property names that belong to the object itself and are not looked up as component fields.
const std::set<std::string> kReserved = {"tag", "layer", "parent", "collider"};
// Objects hang under each other no deeper than this; the copy is built recursively.
constexpr int kMaxParentDepth = 64;

// An integer property that fits an int.
bool isInt(const json& v) {
    // The range is tested as a double, before a get<int> could cut a larger number down to a wrong
    // but valid-looking id.
    return v.is_number_integer() && v.get<double>() >= INT_MIN && v.get<double>() <= INT_MAX;
}

// What an object's type names, when it names a template: what its root already has.
struct TemplateInfo {
    // The name the root gets when the map object has none: the template's own, else its base's,
    // else the template's file name.
    std::string name;
    Vec2 scale{1, 1};
    std::vector<std::string> components;
    bool sizedSprite = false;  // its SpriteRenderer gives a size, so a rectangle may stretch it
};

// One component of an object being built: values laid over a template's component, or a new one.
struct Entry {
    std::string type;
    // Null when a template lists a component that is not registered; such an entry takes no
    // properties and has no required fields to check.
    const Registry::Type* reg = nullptr;
    // False for a component the template already has: it is written out only when it has values,
    // and its required fields are not checked here.
    bool fresh = true;
    json values = json::object();
};

// One map object on its way to becoming a prefab node. `obj` points into the map, which must
// outlive it; `parent` and `children` are indices into Builder's items_, with -1 for an object
// directly under the root.
struct Item {
    const TiledObject* obj = nullptr;
    std::string label;
    std::string name;
    std::string templateName;
    Vec2 scale{1, 1};
    bool sizedSprite = false;  // as its template's
    // Position and rotation stay in world terms until node() makes them relative to the parent,
    // since Tiled places objects on the map and not under each other.
    Vec2 world;
    float worldRotation = 0;
    int parent = -1;
    std::vector<int> children;
    std::vector<Entry> entries;
    json extra = json::object();  // tag, layer, active
};

// The collider a drawn shape stands for; a point gives an empty string, and components() does not
// ask for a point's collider.
std::string colliderOf(TiledShape s) {
    switch (s) {
        case TiledShape::Rectangle: return "BoxCollider2D";
        case TiledShape::Ellipse: return "CircleCollider2D";
        case TiledShape::Polygon: return "PolygonCollider2D";
        case TiledShape::Polyline: return "EdgeCollider2D";
        case TiledShape::Point: break;
    }
    return {};
}

const char* shapeName(TiledShape s) {
    switch (s) {
        case TiledShape::Rectangle: return "rectangle";
        case TiledShape::Ellipse: return "ellipse";
        case TiledShape::Polygon: return "polygon";
        case TiledShape::Polyline: return "polyline";
        case TiledShape::Point: break;
    }
    return "point";
}

json pair(float x, float y) { return json::array({x, y}); }

// Makes one prefab from one map. It keeps references to the map and the error list, so both must
// outlive it, and it stays useful after build(): relabel() needs its items to name objects in
// later errors.
class Builder {
public:
    Builder(engine::Engine& engine, const TiledMap& map, std::vector<PrefabError>& errors)
        : engine_(engine), map_(map), errors_(errors) {}

    // The passes depend on their order, and each one adds its errors and carries on, so one run
    // shows as many problems as it can. The result is nullopt when the error count has risen since
    // the start.
    std::optional<engine::Prefab> build() {
        std::size_t before = errors_.size();
        rootName_ = levelRootName(map_.file);
        for (auto& o : map_.objects) describe(o);
        // Filled only once all objects are described, because a parent or reference may point to
        // an object further on in the map. Objects sharing a name all stay in byName_, which is
        // how ambiguous names are noticed.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            indexOfId_[items_[i].obj->id] = static_cast<int>(i);
            byName_.insert({items_[i].name, static_cast<int>(i)});
        }
        // Must follow the indexing, since a map property may refer to an object.
        json root = rootNode();
        // Parents first, then cycles, then depth: the walk in limitDepth would never end on a
        // cycle.
        for (auto& it : items_) resolveParent(it);
        breakCycles();
        limitDepth();
        for (auto& it : items_) components(it);
        // Stops before any node is made, so a tree is never built from objects whose properties or
        // parents were rejected.
        if (errors_.size() > before) return std::nullopt;
        json children = json::array();
        // Going through the items in order keeps siblings in the order of the map.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].parent >= 0) items_[items_[i].parent].children.push_back(static_cast<int>(i));
        }
        // Only objects without a parent start here; node() reaches the others through their
        // children.
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i].parent < 0) children.push_back(node(static_cast<int>(i)));
        root["children"] = std::move(children);
        return engine::Prefab(std::move(root), map_.file);
    }

    // Prefab names objects by their names only; give a level's errors the Tiled ids back.
    void relabel(std::vector<PrefabError>& errors, std::size_t from) const {
        // Errors before `from` are left alone, and so are those about another file, such as a
        // template.
        for (std::size_t k = from; k < errors.size(); ++k) {
            PrefabError& e = errors[k];
            if (e.file != map_.file) continue;
            // The root stands for the map itself, so its errors lose the object name and the
            // component prefix: "MapLevelManager.x" becomes "x", as the property is written in the
            // map.
            if (e.object == rootName_) {
                e.object.clear();
                std::string prefix = std::string(kRootComponent) + ".";
                if (e.property.compare(0, prefix.size(), prefix) == 0) e.property = e.property.substr(prefix.size());
                continue;
            }
            // Several objects can share the name in the error. Those that set the property in
            // question are preferred, and the label is filled in only when one candidate is left;
            // otherwise the plain name stays.
            auto [lo, hi] = byName_.equal_range(e.object);
            std::vector<int> named, withProperty;
            for (auto it = lo; it != hi; ++it) {
                named.push_back(it->second);
                const TiledObject& o = *items_[it->second].obj;
                // "BoxCollider2D.size" gives "size". Without a dot, npos + 1 wraps to 0 and the
                // whole name is kept.
                std::string field = e.property.substr(e.property.find('.') + 1);
                if (o.property(e.property) || o.property(field)) withProperty.push_back(it->second);
            }
            const std::vector<int>& pick = withProperty.empty() ? named : withProperty;
            if (pick.size() == 1) e.object = items_[pick[0]].label;
        }
    }

private:
    void error(const std::string& object, const std::string& property, std::string message) {
        errors_.push_back({map_.file, object, property, std::move(message)});
    }

    // Tiled counts pixels from the top-left corner with y down; the level is centred on the origin
    // with y up. On a 640 x 480 map, pixel (480, 120) becomes (160, 120) divided by
    // kPixelsPerUnit.
    Vec2 worldOf(float px, float py) const {
        return {(px - map_.pixelWidth / 2) / kPixelsPerUnit, (map_.pixelHeight / 2 - py) / kPixelsPerUnit};
    }

    // A template's root, followed through the templates it is made from.
    std::optional<TemplateInfo> templateInfo(const std::string& name, int depth = 0) {
        // Only outer calls use the cache; a base reached through another template is read again at
        // its depth.
        if (auto it = templates_.find(name); it != templates_.end() && depth == 0) return it->second;
        // Ends the recursion when templates are made from each other in a circle.
        if (depth > 16) return std::nullopt;
        std::string path = "prefabs/" + name;
        auto found = engine_.resources().find(path, {".json"});
        // nullopt means there is no such template, and describe() then tries the name as a
        // component.
        if (!found) return std::nullopt;
        auto text = engine_.resources().readFound(*found);
        std::vector<PrefabError> parseErrors;
        auto parsed = text ? engine::parseJsonText(*text, path + ".json", parseErrors) : std::nullopt;
        const json& j = parsed ? *parsed : json();
        TemplateInfo info;
        info.name = name;
        if (!j.is_object()) {
            // The template exists but cannot be used. It is remembered as bad and still returned,
            // so that describe() reports this reason instead of an unknown type.
            badTemplates_[name] = parseErrors.empty() ? "the template prefabs/" + name + ".json is not a JSON object"
                                                      : parseErrors.front().describe();
            if (depth == 0) templates_[name] = info;
            return info;
        }
        // The base is read first and this template's own name, scale and components are laid over
        // it. A bad base makes this template bad too, with the same reason.
        if (j.contains("prefab") && j["prefab"].is_string()) {
            std::string base = j["prefab"].get<std::string>();
            if (auto inner = templateInfo(base, depth + 1)) {
                info = *inner;
                if (auto bad = badTemplates_.find(base); bad != badTemplates_.end()) badTemplates_[name] = bad->second;
            } else {
                badTemplates_[name] = "the template prefabs/" + name + ".json is made from prefabs/" + base +
                                       ".json, which does not exist";
            }
        }
        if (j.contains("name") && j["name"].is_string()) info.name = j["name"].get<std::string>();
        // Replaces the base's scale; the two are not multiplied.
        if (j.contains("scale")) engine::FieldCodec<Vec2>::read(j["scale"], info.scale);
        if (j.contains("components") && j["components"].is_array())
            for (auto& c : j["components"])
                if (c.is_object() && c.contains("type") && c["type"].is_string()) {
                    std::string t = c["type"].get<std::string>();
                    if (t == "SpriteRenderer" && c.contains("size")) info.sizedSprite = true;  // laid over the base's
                    bool have = false;
                    // A type the base already has is not listed twice, because the template's
                    // entry changes that same component.
                    for (auto& existing : info.components) have = have || existing == t;
                    if (!have) info.components.push_back(t);
                }
        if (depth == 0) templates_[name] = info;
        return info;
    }

    json rootNode() {
        json root = {{"name", rootName_}, {"position", pair(0, 0)}};
        const Registry::Type* reg = engine_.registry().find(kRootComponent);
        // Without the root component there are no fields to check the map's properties against, so
        // this one error stands for them all.
        if (!reg) {
            error("", "", std::string("no component \"") + kRootComponent +
                              "\" is registered, so no level can be made");
            return root;
        }
        // The root is a new component, not one from a template, so its required fields must come
        // from the map's properties.
        Entry e{kRootComponent, reg, true, json::object()};
        for (auto& p : map_.properties) {
            const Registry::Field* f = reg->field(p.name);
            if (!f) {
                error("", p.name, std::string("unknown map property: ") + kRootComponent + " has no field of that name");
                continue;
            }
            if (auto v = convert(p, *f, kRootComponent, "")) e.values[p.name] = *v;
        }
        requireFields(e, "");
        root["components"] = json::array({componentJson(e)});
        return root;
    }

    // Finds what an object is made of from its type: a template first, then a single registered
    // component, else an error. An object with no type starts without components. The item is
    // added even after an error, so that parents and references to it still resolve.
    void describe(const TiledObject& o) {
        Item it;
        it.obj = &o;
        it.label = o.label();
        if (!o.type.empty()) {
            if (auto info = templateInfo(o.type)) {
                it.templateName = o.type;
                it.scale = info->scale;
                it.sizedSprite = info->sizedSprite;
                it.name = info->name;
                if (auto bad = badTemplates_.find(o.type); bad != badTemplates_.end())
                    error(it.label, "type", bad->second);
                // Entered without values: these only record what the template has, so that shapes
                // and properties can be laid over it.
                for (auto& c : info->components)
                    it.entries.push_back({c, engine_.registry().find(c), false, json::object()});
            } else if (const Registry::Type* reg = engine_.registry().find(o.type)) {
                it.name = o.type;
                it.entries.push_back({o.type, reg, true, json::object()});
            } else {
                error(it.label, "type",
                      "unknown type \"" + o.type + "\": no template prefabs/" + o.type +
                          ".json and no component of that name");
            }
        }
        // The object's own name wins over the one from its template or component; "Object" is the
        // last resort.
        if (!o.name.empty()) it.name = o.name;
        if (it.name.empty()) it.name = "Object";
        // Rectangles and ellipses are placed at their centre; Tiled rotates them about their top-left corner.
        float r = o.rotation * kPi / 180.f;
        float px = o.x, py = o.y;
        if (o.shape == TiledShape::Rectangle || o.shape == TiledShape::Ellipse) {
            // Half the size, turned by the rotation, leads from the corner to the centre. A 64 x
            // 32 rectangle at (100, 50) has its centre at (132, 66); turned by 90 degrees, at (84,
            // 82). Other shapes keep their own origin, which their points are relative to.
            px += o.width / 2 * std::cos(r) - o.height / 2 * std::sin(r);
            py += o.width / 2 * std::sin(r) + o.height / 2 * std::cos(r);
        }
        it.world = worldOf(px, py);
        // The sign flips because Tiled turns clockwise on a y-down map. Zero is handled apart so
        // that it does not become -0.
        it.worldRotation = o.rotation == 0 ? 0.f : -o.rotation;
        if (!o.visible) it.extra["active"] = false;
        items_.push_back(std::move(it));
    }

    // Sets the parent from the "parent" property, given as an object or as a name. After an error
    // the item stays at the top level, which keeps the later passes working on valid indices.
    void resolveParent(Item& it) {
        const TiledProperty* p = it.obj->property("parent");
        if (!p) return;
        int index = -1;
        if (p->type == "object") {
            if (!isInt(p->value)) {
                error(it.label, "parent", "expected an object id, got " + engine::shortDump(p->value));
                return;
            }
            int id = p->value.get<int>();
            // Tiled writes id 0 for an object property that points to nothing, so this means no
            // parent.
            if (id == 0) return;
            auto found = indexOfId_.find(id);
            if (found == indexOfId_.end()) {
                error(it.label, "parent", "no object has the id " + std::to_string(id));
                return;
            }
            index = found->second;
        } else if (p->type == "string" && p->value.is_string()) {
            std::string name = p->value.get<std::string>();
            if (name.empty()) return;
            auto n = byName_.count(name);
            // Only a name that exactly one object has can pick a parent; an id is needed to tell
            // namesakes apart.
            if (n == 0) {
                error(it.label, "parent", "no object is named \"" + name + "\"");
                return;
            }
            if (n > 1) {
                error(it.label, "parent",
                      "several objects are named \"" + name + "\"; pick one with an object property instead");
                return;
            }
            index = byName_.find(name)->second;
        } else {
            error(it.label, "parent", "a Tiled " + p->type + " property, but parent takes an object name or an object");
            return;
        }
        // Caught here with its own message, so breakCycles only meets cycles of two or more
        // objects.
        if (items_[index].obj == it.obj) {
            error(it.label, "parent", "an object cannot be its own parent");
            return;
        }
        it.parent = index;
    }

    // Each object is walked once: a walk stops at an object already settled, or finds a cycle when it
    // meets itself again.
    void breakCycles() {
        enum : char { Unseen, OnWalk, Settled };
        std::vector<char> state(items_.size(), Unseen);
        std::vector<int> cut;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            std::vector<int> walk;
            int at = static_cast<int>(i);
            while (at >= 0 && state[at] == Unseen) {
                state[at] = OnWalk;
                walk.push_back(at);
                at = items_[at].parent;
            }
            // Meeting an object of this same walk means a cycle; a settled one was dealt with
            // before. With A under B, B under C and C under B, the walk from A is A, B, C and
            // returns to B: the error reads B -> C -> B, and B and C are cut while A stays under
            // B.
            if (at >= 0 && state[at] == OnWalk) {
                std::size_t from = 0;
                while (walk[from] != at) ++from;
                std::string path;
                for (std::size_t k = from; k < walk.size(); ++k) path += items_[walk[k]].label + " -> ";
                error(items_[at].label, "parent", "parents form a cycle: " + path + items_[at].label);
                cut.insert(cut.end(), walk.begin() + static_cast<long>(from), walk.end());
            }
            for (int w : walk) state[w] = Settled;
        }
        // The links are removed although the level has already failed, because limitDepth still
        // follows them.
        for (int c : cut) items_[c].parent = -1;
    }

    // How deep each object hangs, from the objects nearest the root down; the first one too deep is
    // named, and the chain is cut there so that nothing recurses down it.
    void limitDepth() {
        // -1 marks an object whose depth is not known yet, which is also what ends a walk at one
        // already measured.
        std::vector<int> depth(items_.size(), -1);
        for (std::size_t i = 0; i < items_.size(); ++i) {
            std::vector<int> walk;
            int at = static_cast<int>(i);
            while (at >= 0 && depth[at] < 0) {
                walk.push_back(at);
                at = items_[at].parent;
            }
            // Starts from the known ancestor's depth, or from -1 so that a top-level object gets
            // 0. For C under B under A, a walk from C collects C, B, A and is numbered backwards:
            // A 0, B 1, C 2.
            int d = at >= 0 ? depth[at] : -1;
            for (auto w = walk.rbegin(); w != walk.rend(); ++w) {
                depth[*w] = ++d;
                // In a chain of 70 objects the 66th has depth 65: it is reported, cut loose and
                // counted as 0, and the ones below it count on from there. tooDeep_ keeps this to
                // one error per level.
                if (d > kMaxParentDepth) {
                    if (!tooDeep_)
                        error(items_[*w].label, "parent",
                              "objects hang under each other deeper than " + std::to_string(kMaxParentDepth) +
                                  " levels");
                    tooDeep_ = true;
                    items_[*w].parent = -1;
                    depth[*w] = d = 0;
                }
            }
        }
        scales_.assign(items_.size(), Vec2{1, 1});
        std::vector<int> order(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) order[i] = static_cast<int>(i);
        // Parents come before their children in this order, so the scale above an object is final
        // when it is used.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[a] < depth[b]; });
        for (int i : order) {
            Vec2 above = items_[i].parent >= 0 ? scales_[items_[i].parent] : Vec2{1, 1};
            scales_[i] = Vec2::scale(above, items_[i].scale);
        }
    }

    // Returns a pointer into `entries`, which the next push_back to that vector may invalidate.
    Entry* entryOf(Item& it, const std::string& type) {
        for (auto& e : it.entries)
            if (e.type == type) return &e;
        return nullptr;
    }

    // Fills an item's components: the shape's collider, then the drawn outline, then the
    // properties. Properties come last so that a written value replaces one taken from the shape,
    // and the required fields are checked after that, since either source may supply them.
    void components(Item& it) {
        const TiledObject& o = *it.obj;
        bool collider = true;
        if (const TiledProperty* p = o.property("collider")) {
            // After a property of the wrong type the collider stays on, so the shape is still
            // checked.
            if (p->type == "bool" && p->value.is_boolean()) collider = p->value.get<bool>();
            else error(it.label, "collider", "a Tiled " + p->type + " property, but collider takes a bool");
        }
        if (collider && o.shape != TiledShape::Point) shapeCollider(it);
        outline(it);
        for (auto& p : o.properties) property(it, p);
        for (auto& e : it.entries)
            if (e.fresh) requireFields(e, it.label);
    }

    // The collider the shape makes, or the template's own collider resized to the shape.
    void shapeCollider(Item& it) {
        const TiledObject& o = *it.obj;
        std::string want = colliderOf(o.shape);
        Entry* e = nullptr;
        for (auto& existing : it.entries)
            if (kColliders.count(existing.type)) e = &existing;
        // A collider of another type is not replaced: a template with a CircleCollider2D drawn as
        // a rectangle is an error.
        if (e && e->type != want) {
            error(it.label, "type",
                  "\"" + o.type + "\" has a " + e->type + " but the object is drawn as " + (o.shape == TiledShape::Ellipse ? "an " : "a ") + shapeName(o.shape) +
                      " (a " + want + "); draw it as the matching shape, a point, or set collider to false");
            return;
        }
        if (!e) {
            const Registry::Type* reg = engine_.registry().find(want);
            if (!reg) {
                error(it.label, "", "the " + std::string(shapeName(o.shape)) + " makes a " + want +
                                        ", but no component of that name is registered");
                return;
            }
            it.entries.push_back({want, reg, true, json::object()});
            // Taken after the push_back, which may have moved the entries.
            e = &it.entries.back();
        }
        float w = o.width / kPixelsPerUnit, h = o.height / kPixelsPerUnit;
        switch (o.shape) {
            case TiledShape::Rectangle:
                if (o.width <= 0 || o.height <= 0) {
                    error(it.label, "", "a rectangle with no area makes no collider; use a point to only place an object");
                    return;
                }
                e->values["size"] = pair(w, h);
                break;
            case TiledShape::Ellipse:
                // circle() has already reported the problem when it returns false.
                if (!circle(it)) return;
                e->values["radius"] = w / 2;
                break;
            case TiledShape::Polygon:
            case TiledShape::Polyline: e->values["points"] = localPoints(o); break;
            case TiledShape::Point: break;
        }
    }

    // Width and height may differ by up to 0.01 px, so 64 x 64.005 passes; the radius is then half
    // the width.
    bool circle(const Item& it) {
        const TiledObject& o = *it.obj;
        if (std::fabs(o.width - o.height) > 0.01f || o.width <= 0) {
            error(it.label, "", "an ellipse must be a circle (width " + std::to_string(o.width) + " px, height " +
                                    std::to_string(o.height) + " px)");
            return false;
        }
        return true;
    }

    // The points are relative to the object's own position, so they are scaled and flipped to y up
    // but not moved. The object's rotation goes into its node instead.
    static json localPoints(const TiledObject& o) {
        json pts = json::array();
        for (auto& p : o.points) pts.push_back(pair(p.x / kPixelsPerUnit, -p.y / kPixelsPerUnit));
        return pts;
    }

    // A template drawn with a PolygonRenderer (or as a wall) is filled to the shape it is drawn as;
    // a sprite the template gives a size is stretched over the rectangle it is drawn as (a sprite
    // drawn at its own size, such as a pin's that runs on into the wall, keeps it).
    void outline(Item& it) {
        for (const char* drawer : {"PolygonRenderer", "WallRenderer"})
            if (Entry* e = entryOf(it, drawer)) outline(it, *e);
        const TiledObject& o = *it.obj;
        // A drawn size that is missing or zero leaves the template's size as it is.
        if (!it.sizedSprite || o.shape != TiledShape::Rectangle || o.width <= 0 || o.height <= 0) return;
        if (Entry* e = entryOf(it, "SpriteRenderer"); e && !e->fresh)
            e->values["size"] = pair(o.width / kPixelsPerUnit, o.height / kPixelsPerUnit);
    }

    // Gives a template's drawer the points of the drawn shape. It leaves alone a component that is
    // new, unregistered or without a "points" field.
    void outline(Item& it, Entry& drawn) {
        const TiledObject& o = *it.obj;
        Entry* e = &drawn;
        if (e->fresh || !e->reg || !e->reg->field("points")) return;
        float hw = o.width / kPixelsPerUnit / 2, hh = o.height / kPixelsPerUnit / 2;
        json pts = json::array();
        if (o.shape == TiledShape::Rectangle && o.width > 0 && o.height > 0) {
            // The corners are relative to the centre, because describe() placed the object there;
            // they run counter-clockwise from the lower left.
            pts = json::array({pair(-hw, -hh), pair(hw, -hh), pair(hw, hh), pair(-hw, hh)});
        } else if (o.shape == TiledShape::Ellipse && std::fabs(o.width - o.height) <= 0.01f && o.width > 0) {
            // A circle becomes 32 points: k = 0 lies at (hw, 0) and k = 8, a quarter turn on, at
            // (0, hw).
            const int n = 32;
            for (int k = 0; k < n; ++k) {
                float a = 2 * kPi * static_cast<float>(k) / n;
                pts.push_back(pair(hw * std::cos(a), hw * std::sin(a)));
            }
        } else if (o.shape == TiledShape::Polygon) {
            pts = localPoints(o);
        } else {
            // Points, polylines and shapes without area keep the template's own points.
            return;
        }
        e->values["points"] = std::move(pts);
    }

    // Sends one property to where it belongs: tag and layer to the node, the rest to a component
    // field. A name nobody knows is an error, so a typing mistake in the map does not go
    // unnoticed.
    void property(Item& it, const TiledProperty& p) {
        if (p.name == "tag") {
            if (p.type == "string" && p.value.is_string()) it.extra["tag"] = p.value;
            else error(it.label, p.name, "a Tiled " + p.type + " property, but tag takes a string");
            return;
        }
        if (p.name == "layer") {
            if (p.type == "int" && isInt(p.value) && p.value.get<int>() >= 0 && p.value.get<int>() <= 31)
                it.extra["layer"] = p.value;
            else
                error(it.label, p.name,
                      "layer takes an int from 0 to 31, got a Tiled " + p.type + " " + engine::shortDump(p.value));
            return;
        }
        if (kReserved.count(p.name)) return;  // read before the components
        Entry* target = nullptr;
        std::string fieldName = p.name;
        // A dotted name picks the component, split at the first dot. If the object does not have
        // that component yet it is added, so "BoxCollider2D.size" on a bare point gives it a
        // collider.
        if (auto dot = p.name.find('.'); dot != std::string::npos) {
            std::string type = p.name.substr(0, dot);
            fieldName = p.name.substr(dot + 1);
            const Registry::Type* reg = engine_.registry().find(type);
            if (!reg) {
                error(it.label, p.name, "unknown component \"" + type + "\"");
                return;
            }
            // Checked before the component is added, so a wrong field name does not leave an extra
            // component behind.
            if (!reg->field(fieldName)) {
                error(it.label, p.name, "unknown property: " + type + " has no field \"" + fieldName + "\"");
                return;
            }
            target = entryOf(it, type);
            if (!target) {
                it.entries.push_back({type, reg, true, json::object()});
                target = &it.entries.back();
            }
        } else {
            // A plain name must fit a field of exactly one component; with two or more matches the
            // error shows the dotted names of the first two.
            std::vector<Entry*> found;
            for (auto& e : it.entries)
                if (e.reg && e.reg->field(p.name)) found.push_back(&e);
            if (found.empty()) {
                std::string have;
                for (auto& e : it.entries) have += (have.empty() ? "" : ", ") + e.type;
                error(it.label, p.name,
                      "unknown property: " +
                          (have.empty() ? std::string("the object has no components")
                                        : "none of its components (" + have + ") has a field of that name"));
                return;
            }
            if (found.size() > 1) {
                error(it.label, p.name,
                      "ambiguous: both " + found[0]->type + " and " + found[1]->type + " have this field; name it " +
                          found[0]->type + "." + p.name + " or " + found[1]->type + "." + p.name);
                return;
            }
            target = found[0];
        }
        // A failed conversion has been reported by convert() and leaves any earlier value in
        // place.
        if (auto v = convert(p, *target->reg->field(fieldName), target->type, it.label))
            target->values[fieldName] = *v;
    }

    void requireFields(const Entry& e, const std::string& label) {
        if (!e.reg) return;
        for (auto& f : e.reg->fields)
            if (f.required && !e.values.contains(f.name))
                error(label, f.name, "required property of " + e.type + " is missing");
    }

    // A Tiled property's value as the field's setter takes it, after checking Tiled's declared type.
    std::optional<json> convert(const TiledProperty& p, const Registry::Field& f, const std::string& type,
                                const std::string& label) {
        // `k` is the kind the field takes and `t` the type Tiled declares. Object, color and file
        // values are translated first, because their text in the map is not what the game uses.
        const std::string& k = f.kind;
        const std::string& t = p.type;
        auto wrong = [&]() -> std::optional<json> {
            error(label, p.name, "a Tiled " + t + " property, but " + type + "." + f.name + " takes " + k);
            return std::nullopt;
        };
        if (t == "object") {
            if (k != "object") return wrong();
            return reference(p, label);
        }
        if (t == "color") {
            if (k != "color" && k != "string") return wrong();
            return color(p, label);
        }
        if (t == "file") {
            if (k != "string") return wrong();
            return file(p, label);
        }
        if (k == "bool") return t == "bool" ? std::optional<json>(p.value) : wrong();
        if (k == "int") return t == "int" ? std::optional<json>(p.value) : wrong();
        // An int is accepted for a float field, but a float is not accepted for an int field.
        if (k == "float") return t == "float" || t == "int" ? std::optional<json>(p.value) : wrong();
        if (k == "string" || k == "object" || k == "color") return t == "string" ? std::optional<json>(p.value) : wrong();
        if (k == "enum") return t == "string" || t == "int" ? std::optional<json>(p.value) : wrong();
        // Vectors, lists and the like: a class value (Tiled leaves out members at their default), or
        // JSON text in a string.
        if (t == "class" && k == "vec2" && p.value.is_object()) {
            // Zeros are laid down first to stand in for the members left out: {"y": 2} becomes
            // {"x": 0, "y": 2}.
            json v = {{"x", 0}, {"y", 0}};
            v.update(p.value);
            return v;
        }
        if (t == "string" && p.value.is_string()) {
            // The parser's own errors are dropped. Vectors and lists get a message with an example
            // instead, and for other kinds the text goes on unparsed.
            std::vector<PrefabError> ignored;
            if (auto parsed = engine::parseJsonText(p.value.get<std::string>(), map_.file, ignored)) return *parsed;
            if (k == "vec2" || k == "list") {
                error(label, p.name, type + "." + f.name + " takes " + k + ": write it as JSON text, e.g. " +
                                         (k == "vec2" ? "[1.5, 2]" : "[1, 2, 3]"));
                return std::nullopt;
            }
        }
        // Passed on as it is; whether it suits the field is left to the field's setter.
        return p.value;
    }

    // Turns an object id into the target's name, since the prefab refers to objects by name.
    std::optional<json> reference(const TiledProperty& p, const std::string& label) {
        if (!isInt(p.value)) {
            error(label, p.name, "expected an object id, got " + engine::shortDump(p.value));
            return std::nullopt;
        }
        int id = p.value.get<int>();
        // Id 0 is Tiled's empty reference and becomes a JSON null.
        if (id == 0) return json();
        auto found = indexOfId_.find(id);
        if (found == indexOfId_.end()) {
            error(label, p.name, "no object has the id " + std::to_string(id));
            return std::nullopt;
        }
        const Item& target = items_[found->second];
        // A shared name could lead to the wrong object. The root's name is compared separately
        // because byName_ holds only the map's objects.
        if (byName_.count(target.name) > 1 || target.name == rootName_) {
            error(label, p.name, "refers to " + target.label + ", whose name \"" + target.name +
                                     "\" is not unique in the level; give it a name of its own");
            return std::nullopt;
        }
        return json(target.name);
    }

    std::optional<json> color(const TiledProperty& p, const std::string& label) {
        std::string s = p.value.is_string() ? p.value.get<std::string>() : std::string();
        // "#80FF0000" becomes "#FF000080". The seven-character form has no alpha and needs no
        // change.
        if (s.size() == 9 && s[0] == '#') return json("#" + s.substr(3) + s.substr(1, 2));  // #AARRGGBB -> #RRGGBBAA
        if (s.size() == 7 && s[0] == '#') return json(s);
        error(label, p.name, "expected a colour #AARRGGBB, got " + engine::shortDump(p.value));
        return std::nullopt;
    }

    // Tiled writes files relative to the map; the game names them by resource path.
    std::optional<json> file(const TiledProperty& p, const std::string& label) {
        if (!p.value.is_string()) {
            error(label, p.name, "expected a file, got " + engine::shortDump(p.value));
            return std::nullopt;
        }
        std::string v = p.value.get<std::string>();
        if (v.empty()) return json(v);
        // For the map "levels/a.tmj", "../sprites/pin.png" becomes "sprites/pin.png". A path that
        // climbs further keeps a leading ".." after normalising, and an absolute one replaces the
        // map's folder; both are rejected below.
        auto path = (std::filesystem::path(map_.file).parent_path() / v).lexically_normal();
        std::string s = path.generic_string();
        if (path.is_absolute() || s.compare(0, 2, "..") == 0) {
            error(label, p.name, "the file \"" + v + "\" is not inside the assets folder");
            return std::nullopt;
        }
        return json(s);
    }

    static json componentJson(const Entry& e) {
        json c = e.values;
        // Set after the values are copied, so the type always holds.
        c["type"] = e.type;
        return c;
    }

    // Writes one item and, through its children, everything under it. The recursion relies on
    // breakCycles and limitDepth having made the chains finite and short.
    json node(int index) const {
        const Item& it = items_[index];
        Vec2 local = it.world;
        float rotation = it.worldRotation;
        if (it.parent >= 0) {
            const Item& p = items_[it.parent];
            Vec2 s = scales_[it.parent];
            // Undoes the parent's placement in reverse: its position, then its rotation, then its
            // scale. Under an unrotated parent at (2, 1) with scale (2, 2), a child at (6, 1) gets
            // the local position (2, 0). An axis with scale 0 is left undivided.
            local = (it.world - p.world).rotated(-p.worldRotation);
            local = {s.x != 0 ? local.x / s.x : local.x, s.y != 0 ? local.y / s.y : local.y};
            rotation = it.worldRotation - p.worldRotation;
        }
        json n = json::object();
        if (!it.templateName.empty()) n["prefab"] = it.templateName;
        n["name"] = it.name;
        n["position"] = pair(local.x, local.y);
        n["rotation"] = rotation;
        for (auto& [k, v] : it.extra.items()) n[k] = v;
        json comps = json::array();
        // A template's component that nothing changed is left out, as the template brings it
        // along.
        for (auto& e : it.entries)
            if (e.fresh || !e.values.empty()) comps.push_back(componentJson(e));
        if (!comps.empty()) n["components"] = std::move(comps);
        if (!it.children.empty()) {
            json kids = json::array();
            for (int c : it.children) kids.push_back(node(c));
            n["children"] = std::move(kids);
        }
        return n;
    }

    engine::Engine& engine_;
    const TiledMap& map_;
    std::vector<PrefabError>& errors_;
    std::string rootName_;
    // Not resized once all objects are described, so indices and references into it hold through
    // the later passes.
    std::vector<Item> items_;
    // Tiled object id to index in items_.
    std::map<int, int> indexOfId_;
    std::multimap<std::string, int> byName_;
    std::map<std::string, TemplateInfo> templates_;
    // Template name to the reason it cannot be used, reported at each object that has it as its
    // type.
    std::map<std::string, std::string> badTemplates_;
    std::vector<Vec2> scales_;  // each object's scale in the world, from limitDepth
    bool tooDeep_ = false;
};

// The common way out for a failed load: logs each error once, adds them to the caller's list if
// there is one, and returns null so that callers can return its result.
engine::GameObject* fail(engine::Engine& engine, const std::vector<PrefabError>& errors,
                         std::vector<PrefabError>* out) {
    for (auto& e : errors) engine.log().error(e.describe());
    if (out) out->insert(out->end(), errors.begin(), errors.end());
    return nullptr;
}

}  // namespace

// Parses, builds and instantiates one map. `file` names the map in errors, gives the root its name
// and is the base for the map's relative file paths, even when the text was read from elsewhere.
engine::GameObject* loadLevelText(engine::Engine& engine, const std::string& text, const std::string& file,
                                  std::vector<PrefabError>* errorsOut) {
    std::vector<PrefabError> errors;
    // Object templates and their tilesets come from the assets, like the map's other files.
    auto read = [&engine](const std::string& path) -> std::optional<std::string> {
        auto found = engine.resources().find(path, {});
        if (!found) return std::nullopt;
        return engine.resources().readFound(*found);
    };
    auto map = ParseTiledMap(text, file, errors, read);
    if (!map) return fail(engine, errors, errorsOut);
    Builder builder(engine, *map, errors);
    auto prefab = builder.build();
    if (!prefab) return fail(engine, errors, errorsOut);
    engine::InstantiateOptions options;
    // Logging waits until relabel() has put the map's labels into the errors; fail() then logs
    // them.
    options.logErrors = false;
    engine::GameObject* root = engine::Instantiate(engine, *prefab, options, &errors);
    if (!root) {
        // Ensures that a null result comes with at least one error to explain it.
        if (errors.empty()) errors.push_back({file, "", "", "the level could not be made"});
        builder.relabel(errors, 0);
        return fail(engine, errors, errorsOut);
    }
    return root;
}

engine::GameObject* loadLevelFile(engine::Engine& engine, const std::string& path,
                                  std::vector<PrefabError>* errorsOut) {
    auto found = engine.resources().find(path, {".tmj"});
    if (!found) return fail(engine, {{path, "", "", "no such level map in the assets"}}, errorsOut);
    std::string file = path;
    // The path from the assets root is used where there is one, so that errors show the file as it
    // was found, extension included. A file outside the root keeps the path it was asked for by.
    auto rel = found->lexically_relative(engine.resources().root()).generic_string();
    if (!rel.empty() && rel.compare(0, 2, "..") != 0) file = rel;
    auto text = engine.resources().readFound(*found);
    if (!text) return fail(engine, {{file, "", "", "the level map cannot be read"}}, errorsOut);
    return loadLevelText(engine, *text, file, errorsOut);
}

}  // namespace session
