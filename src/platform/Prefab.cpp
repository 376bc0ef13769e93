/*
 * Reads JSON templates and copies them into the scene as object trees. Prefab::Load resolves a
 * name, parses the file and keeps successful reads with the engine. Instantiate walks the JSON
 * through a Builder, which makes the objects, sets their values and components and collects errors
 * instead of stopping at the first. Work that has to wait for the whole tree is left as fixups in
 * a shared context and run once the lookup functions are in place. All this happens inside one
 * engine batch, and a single new error discards everything that was made.
 */
#include "platform/Prefab.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/JsonText.h"
#include "platform/Resources.h"

namespace engine {

std::string PrefabError::describe() const {
    // Empty parts are left out; a full error reads like a.json: object "Rope": property "tag":
    // expected string.
    std::string s = file.empty() ? std::string("template") : file;
    if (!object.empty()) s += ": object \"" + object + "\"";
    if (!property.empty()) s += ": property \"" + property + "\"";
    return s + ": " + message;
}

namespace {

// The templates an engine has read, by their resource path and by the names they were asked for;
// one that failed is read (and reported) again.
struct ReadPrefabs {
    std::map<std::string, Prefab> byPath;
    std::map<std::string, Prefab, std::less<>> byName;
};

}  // namespace

std::optional<Prefab> Prefab::Load(Engine& engine, const std::string& name) {
    ReadPrefabs& read = engine.services().obtain<ReadPrefabs>();
    // A name is stored only after it has passed the folder check below, so a hit here needs no
    // second check.
    if (auto it = read.byName.find(name); it != read.byName.end()) return it->second;
    std::string path = "prefabs/" + name;
    auto inside = engine.resources().inside(path, "prefabs");
    if (!inside) return std::nullopt;  // a name from data stays among the templates
    std::string key = inside->generic_string();
    if (auto it = read.byPath.find(key); it != read.byPath.end()) {
        // Another name for a file already read is remembered as well, so the next request under it
        // ends at the first lookup.
        read.byName.emplace(name, it->second);
        return it->second;
    }
    auto file = engine.resources().find(path, {".json"});
    if (!file) {
        engine.resources().reportMissing(path, "text");
        return std::nullopt;
    }
    auto text = engine.resources().readFound(*file);
    if (!text) return std::nullopt;
    std::vector<PrefabError> errors;
    auto prefab = Parse(*text, file->string(), errors);
    for (auto& e : errors) engine.log().error(e.describe());
    // Failures are not kept, so a template that did not parse is tried afresh on the next request.
    if (prefab) {
        read.byPath.emplace(std::move(key), *prefab);
        read.byName.emplace(name, *prefab);
    }
    return prefab;
}

std::optional<Prefab> Prefab::Parse(const std::string& text, const std::string& file, std::vector<PrefabError>& errors) {
    auto j = parseJsonText(text, file, errors);
    if (!j) return std::nullopt;
    return Prefab(std::move(*j), file);
}

namespace {

// A key that Builder::node reads must also be listed here, or each template using it fails with
// "unknown property".
const std::set<std::string> kObjectKeys = {"name",  "tag",   "layer",      "active",   "position", "rotation",
                                           "scale", "components", "children", "prefab"};

// Written as "not above the limit" on both axes, so that a NaN compares false and is refused too.
bool within(Vec2 v, float limit) { return std::fabs(v.x) <= limit && std::fabs(v.y) <= limit; }

// The state of one copy while its tree is built. Errors are appended and building goes on, so one
// attempt can report several mistakes; Instantiate decides afterwards whether the copy stands.
struct Builder {
    Engine& engine;
    std::vector<PrefabError>& errors;
    ComponentRegistry::Context ctx{};
    // Objects created for this copy, those of nested templates included. checkPlaces goes through
    // them, and a failed copy is discarded by this list, so anything created must be added at
    // once.
    std::vector<GameObject*> made{};
    // Counts the nested templates now open, not the depth of the object tree.
    int depth = 0;

    void error(const std::string& file, const std::string& object, const std::string& property, std::string msg) {
        errors.push_back({file, object, property, std::move(msg)});
    }

    // `templateRoot`: this node is the root of a template copy, the scope its references resolve in first.
    GameObject* node(const nlohmann::json& j, const std::string& file, GameObject* parent, bool templateRoot = false) {
        if (!j.is_object()) {
            error(file, "", "", "an object must be a JSON object");
            return nullptr;
        }
        // Each key is looked up once; a template's nodes are read for every copy.
        auto at = [&j](const char* key) -> const nlohmann::json* {
            auto it = j.find(key);
            return it == j.end() ? nullptr : &*it;
        };
        const nlohmann::json* jName = at("name");
        const nlohmann::json* jPrefab = at("prefab");
        // Read before any object exists, so that the errors below can say which node they mean.
        std::string name = jName && jName->is_string() ? jName->get<std::string>() : "";
        if (jName && !jName->is_string()) error(file, name, "name", "expected string");
        GameObject* o = nullptr;
        if (jPrefab) {
            if (!jPrefab->is_string()) {
                error(file, name, "prefab", "expected a template name");
                return nullptr;
            }
            // A template that contains itself would recurse without end. Sixteen nested levels
            // pass and the seventeenth is refused. Each way out lowers the count again, so
            // templates side by side do not add up.
            if (++depth > 16) {
                error(file, name, "prefab", "templates nest too deeply (a template that contains itself?)");
                --depth;
                return nullptr;
            }
            auto inner = Prefab::Load(engine, jPrefab->get<std::string>());
            // Makes the whole copy fail, and names the object that asked for the template, which
            // Load cannot know.
            if (!inner) {
                error(file, name, "prefab", "no template named \"" + jPrefab->get<std::string>() + "\"");
                --depth;
                return nullptr;
            }
            // The template's root is built completely first, under its own file name for errors.
            // The code below then runs again on that same object with this node's values, which is
            // how they replace the template's. The inner call has already entered the object in
            // `made` and `files`.
            o = node(inner->root(), inner->file(), parent, true);
            --depth;
            if (!o) return nullptr;
        } else {
            o = &engine.CreateObject(name.empty() ? "Object" : name, nullptr);
            made.push_back(o);
            files[o] = file;
            if (parent) o->setParent(parent, false);
        }
        // A node without a name of its own keeps the one its template gave.
        if (!name.empty()) o->name = name;
        GameObject* outerScope = ctx.scope;
        // Set before the components are read, because their setters receive ctx. Plain children
        // keep the scope of the copy around them. No return may come between here and the line
        // that restores the outer scope, or later siblings would resolve names in the wrong copy.
        if (templateRoot || jPrefab) ctx.scope = o;
        for (auto& [key, value] : j.items()) {
            if (!kObjectKeys.count(key)) error(file, o->name, key, "unknown property");
        }
        if (const nlohmann::json* tag = at("tag")) {
            if (tag->is_string()) o->tag = tag->get<std::string>();
            else error(file, o->name, "tag", "expected string");
        }
        if (const nlohmann::json* layer = at("layer")) {
            if (layer->is_number_integer() && layer->get<int>() >= 0 && layer->get<int>() <= 31)
                o->setLayer(layer->get<int>());
            else error(file, o->name, "layer", "expected an integer 0..31");
        }
        if (const nlohmann::json* active = at("active")) {
            if (active->is_boolean()) o->setActive(active->get<bool>());
            else error(file, o->name, "active", "expected bool");
        }
        Vec2 v;
        float f = 0;
        if (const nlohmann::json* position = at("position")) {
            if (FieldCodec<Vec2>::read(*position, v)) o->setLocalPosition(v);
            else error(file, o->name, "position", "expected [x, y]");
        }
        if (const nlohmann::json* rotation = at("rotation")) {
            if (FieldCodec<float>::read(*rotation, f)) o->setLocalRotation(f);
            else error(file, o->name, "rotation", "expected a number of degrees");
        }
        if (const nlohmann::json* scale = at("scale")) {
            if (FieldCodec<Vec2>::read(*scale, v)) o->setLocalScale(v);
            else error(file, o->name, "scale", "expected [x, y]");
        }
        if (const nlohmann::json* components = at("components")) {
            if (!components->is_array()) error(file, o->name, "components", "expected a list");
            else
                for (auto& c : *components) component(c, file, *o);
        }
        if (const nlohmann::json* children = at("children")) {
            if (!children->is_array()) error(file, o->name, "children", "expected a list");
            else
                for (auto& c : *children) node(c, file, o);
        }
        ctx.scope = outerScope;
        return o;
    }

    // Each value is bounded on its own, but positions and scales multiply down a tree; an object placed
    // or scaled beyond what the physics can hold in a float is refused before anything of it runs.
    void checkPlaces() {
        for (GameObject* o : made) {
            // Takes world values, so a child scaled by 100 under a parent scaled by 100 counts as
            // 10000 and is refused, though each number alone is within the limit of 1000.
            if (!within(o->position(), kMaxWorldPosition))
                error(file(o), o->name, "position",
                      "lies beyond +-" + std::to_string(static_cast<int>(kMaxWorldPosition)) + " in the world");
            else if (!within(o->lossyScale(), kMaxWorldScale))
                error(file(o), o->name, "scale",
                      "is beyond +-" + std::to_string(static_cast<int>(kMaxWorldScale)) + " in the world");
        }
    }
    std::string file(GameObject* o) const {
        auto it = files.find(o);
        return it == files.end() ? std::string() : it->second;
    }
    std::map<GameObject*, std::string> files{};  // where each made object was described

    void component(const nlohmann::json& c, const std::string& file, GameObject& o) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            error(file, o.name, "components", "each component needs a \"type\"");
            return;
        }
        std::string type = c["type"].get<std::string>();
        const ComponentRegistry::Type* t = engine.registry().find(type);
        if (!t) {
            error(file, o.name, "type", "unknown component type \"" + type + "\"");
            return;
        }
        // A component laid over a template copy sets fields on the one it already has.
        Component* target = nullptr;
        bool fresh = false;
        // The loop runs to the end, so among several components of this type the last one gets the
        // fields.
        for (auto& existing : o.components())
            if (existing->isType(type)) target = existing.get();
        if (!target) {
            target = &t->add(o);
            target->setTypeName(type);
            fresh = true;
        }
        for (auto& [key, value] : c.items()) {
            if (key == "type") continue;
            const ComponentRegistry::Field* field = t->field(key);
            if (!field) {
                error(file, o.name, type + "." + key, "unknown property");
                continue;
            }
            // The setter answers with an error text, empty when it took the value.
            std::string msg = field->set(*target, value, ctx);
            if (!msg.empty()) error(file, o.name, type + "." + key, msg);
        }
        // Only a component made here must have its required fields in this entry; one laid over an
        // existing component may name just the fields it changes.
        if (fresh)
            for (auto& field : t->fields)
                if (field.required && !c.contains(field.name))
                    error(file, o.name, type + "." + field.name, "required property is missing");
    }
};

GameObject* findIn(GameObject* root, const std::string& name) {
    if (root->name == name) return root;
    return root->FindDescendant(name);
}

// A reference may be a path, "Rope 2/RopeSegment6": the first name found as any other reference,
// each further one among the objects below it. Copies of one template have children of the same
// names, and a bare child name would always find the first copy's.
GameObject* findPath(const std::string& path, const std::function<GameObject*(const std::string&)>& findFirst) {
    // For "Rope 2/RopeSegment6" the slash is at 6: findFirst gets "Rope 2", then "RopeSegment6" is
    // looked up below it and the loop ends as no slash follows. A step that finds nothing ends the
    // loop with null.
    std::size_t slash = path.find('/');
    if (slash == std::string::npos) return findFirst(path);
    GameObject* o = findFirst(path.substr(0, slash));
    while (o && slash != std::string::npos) {
        std::size_t next = path.find('/', slash + 1);
        o = o->FindDescendant(path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1));
        slash = next;
    }
    return o;
}

}  // namespace

GameObject* Instantiate(Engine& engine, const Prefab& prefab, const InstantiateOptions& options,
                        std::vector<PrefabError>* errorsOut) {
    std::vector<PrefabError> local;
    std::vector<PrefabError>& errors = errorsOut ? *errorsOut : local;
    // The caller's list may already hold errors; only those added from here on are logged or fail
    // this copy.
    std::size_t before = errors.size();
    engine.BeginBatch();
    Builder b{engine, errors};
    GameObject* root = b.node(prefab.root(), prefab.file(), options.parent, true);
    if (root) {
        // Placed before the fixups and checkPlaces run, so that the check sees where the copy
        // really ends up.
        if (options.position) root->setPosition(*options.position);
        if (options.rotation) root->setRotation(*options.rotation);
        b.ctx.root = root;
        // Names within the copy win over the rest of the scene, so a new copy refers to its own
        // parts even when older copies share the names.
        auto byName = [&engine, root](const std::string& n) -> GameObject* {
            if (GameObject* o = findIn(root, n)) return o;
            return engine.Find(n);
        };
        b.ctx.findObject = [byName](const std::string& n) { return findPath(n, byName); };
        b.ctx.findFrom = [byName](GameObject* scope, const std::string& n) -> GameObject* {
            // The first name is sought in the scope, then in the whole copy, then in the engine.
            // Further names of a path are sought only below the object found.
            return findPath(n, [&](const std::string& first) -> GameObject* {
                if (scope)
                    if (GameObject* o = findIn(scope, first)) return o;
                return byName(first);
            });
        };
        // Must follow the two finders above, which are unset while the tree is being built.
        for (auto& fix : b.ctx.fixups) fix();
        b.checkPlaces();
    }
    bool failed = errors.size() > before || !root;
    if (failed) {
        if (options.logErrors)
            for (auto& e : std::vector<PrefabError>(errors.begin() + static_cast<long>(before), errors.end()))
                engine.log().error(e.describe());
        // Comes before the batch ends, while the objects are still unborn. The list is needed
        // because a null root can leave objects behind that no pointer here reaches.
        engine.DiscardUnborn(b.made);
        engine.EndBatch();
        return nullptr;
    }
    engine.EndBatch();
    return root;
}

}  // namespace engine
