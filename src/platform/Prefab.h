#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Vec2.h"

namespace engine {

class Engine;
class GameObject;

// One thing wrong with a template: where (file, object, property) and what.
struct PrefabError {
    std::string file;
    std::string object;
    std::string property;
    std::string message;
    std::string describe() const;
};

// A template: an object tree described as JSON, copied into the scene on demand.
//   { "name": "Unit", "tag": "Trap_Lava", "layer": 9, "active": true,
//     "position": [0, 0], "rotation": 0, "scale": [1, 1],
//     "components": [ { "type": "CircleCollider2D", "radius": 0.08 }, ... ],
//     "children": [ { ... }, { "prefab": "Other", "name": "Renamed", "position": [1, 0] } ] }
// A node with "prefab" copies that template (from prefabs/<name>.json) and lays its own
// values over it: object properties replace, and a component entry whose type the copy
// already has sets fields on that component instead of adding another.
class Prefab {
public:
    Prefab() : root_(std::make_shared<const nlohmann::json>()) {}
    Prefab(nlohmann::json root, std::string file)
        : root_(std::make_shared<const nlohmann::json>(std::move(root))), file_(std::move(file)) {}
    // Loads "prefabs/<name>" from the assets; nullopt (and one log line) when missing, not JSON, or
    // named by a path that leads out of the prefabs folder. Each template is read once per engine:
    // a level copies the same few again and again, and copies share the one read.
    static std::optional<Prefab> Load(Engine& engine, const std::string& name);
    // A template from its text; nullopt and one error in `errors` (with the line and column of a
    // syntax error) when the text is not JSON that a template can be read from.
    static std::optional<Prefab> Parse(const std::string& text, const std::string& file,
                                       std::vector<PrefabError>& errors);

    const nlohmann::json& root() const { return *root_; }
    const std::string& file() const { return file_; }

private:
    std::shared_ptr<const nlohmann::json> root_;  // never changed once read
    std::string file_;
};

// How far from the origin a copied object may lie, and how much it may be scaled in the world.
constexpr float kMaxWorldPosition = 1e5f;
constexpr float kMaxWorldScale = 1e3f;

struct InstantiateOptions {
    GameObject* parent = nullptr;
    std::optional<Vec2> position;  // world; else the template's own (relative to the parent)
    std::optional<float> rotation;
    bool logErrors = true;  // off when the caller reports the errors itself (with more context)
};

// Makes a copy of the template. Nothing of it runs (no Awake) until the copy is whole and
// checked; with any error the copy is removed again, nullptr is returned and `errors` says why.
GameObject* Instantiate(Engine& engine, const Prefab& prefab, const InstantiateOptions& options = {},
                        std::vector<PrefabError>* errors = nullptr);

}  // namespace engine
