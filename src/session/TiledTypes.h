#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace session {

// What Tiled offers when a designer types an object's type: every template of assets/prefabs and
// every registered component, each with the properties the level loader takes for it and their
// defaults, in Tiled's object types JSON format. Made from the registry, so it follows the code;
// the menus' components, which no level holds, are left out.
nlohmann::json tiledObjectTypes(engine::Engine& engine);

// Writes tiledObjectTypes to `file`. Exit code: 0, or 1 with one error logged.
int exportTiledTypes(engine::Engine& engine, const std::string& file);

// The project's enum for a field of that name ("QUEST_TYPE" for questType), or "" when there is none.
std::string tiledEnumOf(const std::string& field);

}  // namespace session
