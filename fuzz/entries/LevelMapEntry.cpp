/*
 * Feeds the input bytes as level map text to the loader on the shared engine, then clears the
 * scene for the next input.
 */
#include <string>

#include "FuzzEntries.h"
#include "GameEngine.h"
#include "session/LevelLoader.h"

namespace fuzzing {

void loadLevelMap(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = gameEngine();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::PrefabError> errors;
    session::loadLevelText(engine, text, "levels/fuzz.tmj", &errors);
    clearScene(engine);
}

}  // namespace fuzzing
