#pragma once
#include "play/ReportAdder.h"

namespace engine {
class ComponentRegistry;
class Engine;
}

// The puzzle pieces a level can hold: registers every authorable mechanics component.
void registerMechanics(engine::ComponentRegistry& registry);

// What the mechanics add to a run's report, one object per key ("pins", "units", ...).
void addMechanicsReports(engine::Engine& engine, const ReportAdder& add);
