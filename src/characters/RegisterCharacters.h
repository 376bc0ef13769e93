#pragma once
#include "play/ReportAdder.h"

namespace engine {
class ComponentRegistry;
class Engine;
}

// The characters a level can hold: the pin levels' hero, enemies, the hostage and the sword, and
// the force-driven kind's hero, goblin, princess and loose sword.
void registerCharacters(engine::ComponentRegistry& registry);

// What the characters add to a run's report, one object per key ("enemies", "hostage").
void addCharactersReports(engine::Engine& engine, const ReportAdder& add);
