#pragma once

namespace engine {
class ComponentRegistry;
}

// The meta-game's components that scenes and templates can hold.
void registerMeta(engine::ComponentRegistry& registry);
