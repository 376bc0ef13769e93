#pragma once
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "play/Singletons.h"
#include "session/LevelOverride.h"

namespace engine {
class ComponentRegistry;
}

// Loads a level by resource path, "levels/Level " + the runner's --level, else the bonus level the
// menu chose, else the highest level index reached, and shows the background of its world. Used by the scenes of the force-driven levels. A map named by
// LevelOverride::state().file plays instead of the one at the path.
class LevelManager : public engine::Component {
public:
    static LevelManager* _instance() { return engine::service<LevelManager>(); }  // the running engine's
    int currentLevel = 0;
    engine::GameObject* currentLevelObj = nullptr;  // made and destroyed by this manager alone
    engine::GameObject* bg1 = nullptr;
    engine::GameObject* bg2 = nullptr;
    engine::GameObject* bg3 = nullptr;
    engine::GameObject* bg4 = nullptr;
    std::string error;  // why LoadLevel gave no level, as it was logged; empty after a success

    void Awake() override;
    void OnDestroy() override;

    // False when no level exists at the path; then no background is chosen.
    bool LoadLevel();
    void CleanLevel();

    // The world (1 to 4) of a bonus level, two a world; a larger number is read as a level number.
    static int WorldOf(int level);
    static std::string LevelPath(int level) { return "levels/Level " + std::to_string(level); }
    static void Register(engine::ComponentRegistry& r);
};
