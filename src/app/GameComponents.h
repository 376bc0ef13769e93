#pragma once

namespace engine {
class ComponentRegistry;
}

namespace app {

// Every component of the game, each folder registering its own; the fuzz targets register the
// same set through this.
void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace app
