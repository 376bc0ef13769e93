/*
 * Parses the input as prefab text and instantiates it in the shared engine only when parsing gives
 * a prefab; the scene is cleared either way, before the next input.
 */
#include <string>

#include "FuzzEntries.h"
#include "GameEngine.h"
#include "platform/Prefab.h"

namespace fuzzing {

void copyTemplate(const std::uint8_t* data, std::size_t size) {
    engine::Engine& engine = gameEngine();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<engine::PrefabError> errors;
    if (auto prefab = engine::Prefab::Parse(text, "prefabs/fuzz.json", errors)) {
        engine::InstantiateOptions options;
        options.logErrors = false;
        engine::Instantiate(engine, *prefab, options, &errors);
    }
    clearScene(engine);
}

}  // namespace fuzzing
