#pragma once

namespace engine {
class Engine;
}

namespace app {

class Runner;

// Registers the game's scenes and authorable components, and what the runner can wait for
// and report. The first scene of a normal start is `firstScene()`, the loading scene that leads to
// the menu; a run that names a level to play starts in `playScene()`.
void registerGame(engine::Engine& engine, Runner* runner);
const char* firstScene();
const char* playScene();

}  // namespace app
