#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class ComponentRegistry;
class Engine;
}

// The puzzle pieces a level can hold: registers every authorable mechanics component.
void registerMechanics(engine::ComponentRegistry& registry);

// What the mechanics add to a run's report, one object per key ("pins", "units", ...).
using ReportAdder = std::function<void(const std::string& key, std::function<nlohmann::json()> section)>;
void addMechanicsReports(engine::Engine& engine, const ReportAdder& add);
