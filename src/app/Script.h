#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Vec2.h"

namespace app {

// One timed action of a runner script.
struct ScriptAction {
    enum class Kind { Tap, TapAt, Swipe, Press, Back, AdvanceClock, Screenshot };
    std::size_t index = 0;  // position in the script, for error messages
    double at = 0.0;        // game seconds since start
    Kind kind = Kind::Tap;
    std::string name;       // tap, press: object name; screenshot: file path
    engine::Vec2 from{}, to{};
    double seconds = 0.0;   // swipe duration; clock advance
};

// Reads a script: a JSON array of {"at": seconds, "<action>": value}. On a malformed script
// returns nullopt and sets `error` to a message naming the action's index.
std::optional<std::vector<ScriptAction>> parseScript(const nlohmann::json& script, std::string& error);
std::optional<std::vector<ScriptAction>> loadScript(const std::string& file, std::string& error);

}  // namespace app
