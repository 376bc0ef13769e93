#pragma once

namespace engine {
class Engine;
}

namespace session {

// Loads every level of the level list into `engine` (headless, with the game's components
// registered). Each error goes to standard error through the log, then one summary line to
// standard output. Returns the exit code: 0 when every level loads, else 1.
int checkLevels(engine::Engine& engine);

}  // namespace session
