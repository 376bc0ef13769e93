#pragma once

namespace engine {
class Engine;
}
class GameManager;

// The play scene "MainGame": the world camera and background, the top bar with the level
// caption, the coins and the quest line, the loading overlay, and the end panel with its
// buttons, fireworks and coin fly. The level itself is put in place by the GameManager.
void buildMainGame(engine::Engine& engine);
// The same scene, returning its GameManager, for the play scenes built on it (the bonus levels put
// a LevelManager beside the GameManager, which then takes its level from there).
GameManager& buildPlayScene(engine::Engine& engine);
