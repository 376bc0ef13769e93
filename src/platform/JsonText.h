#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Prefab.h"

namespace engine {

// Arrays and objects nest no deeper than this in a level or a template; real ones nest a handful
// of levels, and the readers walk values recursively.
constexpr int kMaxJsonDepth = 64;

// Reads JSON text that comes from outside the game (a level, a template). On a syntax error,
// nesting deeper than kMaxJsonDepth or a number beyond a double, nullopt and one error in
// `errors` naming `file` and, for a syntax error, its line and column.
std::optional<nlohmann::json> parseJsonText(const std::string& text, const std::string& file,
                                            std::vector<PrefabError>& errors);

// A value for an error message, cut short so that a huge value makes a short line.
std::string shortDump(const nlohmann::json& value);

}  // namespace engine
