#pragma once

namespace engine {
class Engine;
}

// Puts the game data store and the sound player into a scene that is being built. The first
// scene that does so makes them for the whole run; in a later scene the copies remove themselves.
void makeMetaServices(engine::Engine& engine);
