#pragma once

namespace engine {
class Engine;
}

// The menu scene "MainMenu": the menu with its top bar of hearts and coins, the world map, the level
// grid, the free-heart panel, the question before quitting and the loading overlay that leads to
// the play scene.
void buildMainMenu(engine::Engine& engine);
