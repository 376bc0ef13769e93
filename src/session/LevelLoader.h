#pragma once
#include <string>
#include <vector>

#include "platform/Prefab.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace session {

// Tiled pixels per world unit.
constexpr float kPixelsPerUnit = 100.f;

// The root name of a level: "levels/level_012.tmj" is "Level 12"; any other file is named by its stem.
std::string levelRootName(const std::string& file);

// Makes the level drawn in a Tiled map at the world origin: a root object named after the file,
// carrying the component registered as "MapLevelManager" with the map's properties, and every
// object of the map under it. The whole level is one template copied once, so it either comes
// out whole or not at all: on any error nothing of it is left, each error is logged once (and
// appended to `errors`), and nullptr is returned.
// `path` is a resource path under the assets ("levels/hero_chest.tmj"; the extension may be left out).
engine::GameObject* loadLevelFile(engine::Engine& engine, const std::string& path,
                                  std::vector<engine::PrefabError>* errors = nullptr);
// The same from a map's text; `file` names it in messages, and "file" properties are relative to its folder.
engine::GameObject* loadLevelText(engine::Engine& engine, const std::string& text, const std::string& file,
                                  std::vector<engine::PrefabError>* errors = nullptr);

}  // namespace session
