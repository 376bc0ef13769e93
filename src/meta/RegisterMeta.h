#pragma once
#include "play/ReportAdder.h"

namespace engine {
class ComponentRegistry;
class Engine;
}

// The meta-game's components that scenes and templates can hold.
void registerMeta(engine::ComponentRegistry& registry);

// What the meta-game adds to a run's report: "hearts" and "menu".
void addMetaReports(engine::Engine& engine, const ReportAdder& add);
