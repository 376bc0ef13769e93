#pragma once

namespace engine {
class Engine;
}

namespace app {

class Runner;

// Registers the game's scenes and authorable components, and what the runner can wait for
// and report. The first scene of a normal start is `firstScene()`.
void registerGame(engine::Engine& engine, Runner* runner);
const char* firstScene();

}  // namespace app
