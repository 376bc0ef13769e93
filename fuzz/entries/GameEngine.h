#pragma once

namespace engine {
class Engine;
}

namespace fuzzing {

// One headless engine over the shipped assets with the game's components registered, made on
// first use and kept for every input: making one per input would spend the run on start-up.
engine::Engine& gameEngine();
void registerGameComponents(engine::Engine& engine);
// Removes what an input left in the scene, without playing it, so that inputs do not see each other.
void clearScene(engine::Engine& engine);

}  // namespace fuzzing
