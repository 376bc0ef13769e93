#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Script.h"
#include "platform/Vec2.h"

namespace app {

// One move of the player that the solver tries: a tap on a pin, or a swipe across a rope, at a
// moment of the level's time. Points are world units, as scripts and replays take them.
struct SolverMove {
    enum class Kind { Tap, Cut };
    Kind kind = Kind::Tap;
    int target = 0;       // which pin or rope of the level, in the order the level makes them
    std::string name;     // the pin's or the rope's object name, for people
    engine::Vec2 from{};  // the tap, or the start of the swipe
    engine::Vec2 to{};    // the end of the swipe
    double at = 0.0;      // seconds of game time since the level's scene started
    // The tap is at the middle of the pin and its name finds it: the script names the pin, as a
    // replay written by hand would, instead of giving the point.
    bool byName = false;

    // "tap \"Pin Gate\"" / "cut \"Rope\"".
    std::string label() const;
    // The action of a runner script or replay that makes this move.
    nlohmann::json scriptAction() const;
    ScriptAction action(std::size_t index) const;

    nlohmann::json toJson() const;
    static std::optional<SolverMove> fromJson(const nlohmann::json& j);
};

// How long a swipe across a rope lasts, as a quick finger stroke.
inline constexpr double kCutSeconds = 0.1;

}  // namespace app
