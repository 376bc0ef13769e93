#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}

// The templates of all levels, in level order: entry i is the level of index i.
struct LevelConfig {
    std::vector<std::string> lstAllLevel;  // level files, read from the level list
    bool loaded = false;
    std::string error;  // why the last Instantiate gave no level, as it was logged; empty after a success

    // Reads the level list once; false when it is missing or malformed (logged there).
    bool Load(engine::Engine& engine);
    // Copies the template of a level index into the scene at the origin; nullptr, with one
    // error logged, when the index has no template or the template does not load.
    engine::GameObject* Instantiate(engine::Engine& engine, int levelIndex);
    // The map of LevelOverride::state().file, made as Instantiate makes a template; nullptr, with the error
    // logged (and kept in `error` when given), when it does not load. Only to be called while the
    // override is set.
    static engine::GameObject* InstantiateOverride(engine::Engine& engine, std::string* error = nullptr);
};
