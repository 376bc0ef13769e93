#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

// How a part of the game adds its sections to a run's report: one object per key ("pins", "units",
// "enemies", ...), made when the report is written.
using ReportAdder = std::function<void(const std::string& key, std::function<nlohmann::json()> section)>;
