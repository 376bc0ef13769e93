#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Prefab.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace session {

// The levels in play order: levels/levels.json, a JSON array of map file names in the levels folder;
// entry i is the level of index i.
class LevelList {
public:
    static constexpr const char* kPath = "levels/levels.json";

    // nullopt when the list is missing or malformed; each problem logged once and appended to `errors`.
    static std::optional<LevelList> Load(engine::Engine& engine, std::vector<engine::PrefabError>* errors = nullptr);

    std::size_t size() const { return files_.size(); }
    const std::vector<std::string>& files() const { return files_; }  // resource paths, "levels/hero_chest.tmj"

private:
    std::vector<std::string> files_;
};

// The level of that index, made as loadLevelFile does; nullptr, with one error logged, when the
// list has no such entry.
engine::GameObject* loadLevel(engine::Engine& engine, int index, std::vector<engine::PrefabError>* errors = nullptr);

}  // namespace session
