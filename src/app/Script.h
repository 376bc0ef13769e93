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

// A script file: either the plain array of actions, or a replay that also names the level it
// plays, the scene that plays it and how it must end:
// {"level": "levels/x.tmj", "scene": "BonusLevel", "expect": "WIN", "actions": [...]}.
struct ScriptFile {
    // A resource path under the assets ("levels/x.tmj"), or a map file beside the replay
    // ("../fixtures/levels/x.tmj", read relative to the replay's folder); empty for a plain script.
    std::string level;
    std::string scene;   // the scene to start in; empty: the first one
    std::string expect;  // the level state the replay must end in, if any
    std::vector<ScriptAction> actions;
};

// Reads a script: a JSON array of {"at": seconds, "<action>": value}. On a malformed script
// returns nullopt and sets `error` to a message naming the action's index.
std::optional<std::vector<ScriptAction>> parseScript(const nlohmann::json& script, std::string& error);
std::optional<ScriptFile> parseScriptFile(const nlohmann::json& file, std::string& error);
std::optional<ScriptFile> loadScript(const std::string& file, std::string& error);

}  // namespace app
