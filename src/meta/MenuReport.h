#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

// What the meta-game shows, for a run's report: the hearts and their panels, and the menu's panels,
// world map and level grid as the player sees them (null outside the menu), the settings popup.
nlohmann::json heartsReport(engine::Engine& engine);
nlohmann::json menuReport(engine::Engine& engine);
// The settings popup, in the menu or the play scene: whether it is open, and the four switches.
nlohmann::json settingsReport(engine::Engine& engine);
