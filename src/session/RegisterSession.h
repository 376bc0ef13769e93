#pragma once

namespace engine {
class ComponentRegistry;
}

// What the level session puts in a level: the pin levels' root, and the force-driven kind's root,
// loader and pool.
void registerSession(engine::ComponentRegistry& registry);
