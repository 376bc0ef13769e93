#pragma once

namespace engine {
class ComponentRegistry;
}

// The components of the bottom game layer that levels and scenes place: the effect pools.
void registerPlay(engine::ComponentRegistry& registry);
