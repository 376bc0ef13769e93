#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SolverMove.h"

namespace app {

// What one play of a sequence needs: the level, the seed and the moves with their moments.
struct PlayRequest {
    std::string assetsDir;          // empty: the build's own assets
    std::string levelFile;          // a map file or a resource path; empty: the level list's entry
    std::optional<int> levelNumber; // 1-based; the list's entry, or the number the map plays as
    std::uint64_t seed = 1;
    std::vector<SolverMove> moves;  // in the order of their moments
};

// The state of the level at a moment, as far as the player's next move goes.
struct PlaySnapshot {
    double at = 0.0;
    std::vector<SolverMove> moves;  // moves the player can make then, their `at` unset
    nlohmann::json toJson() const;
    static PlaySnapshot fromJson(const nlohmann::json& j);
};

// How one play ended, and what the level offered after its last move.
struct PlayResult {
    int code = 0;             // the runner's exit code: 0 played, 1 the level did not run, 2 bad input
    std::string outcome;      // "WIN" or "LOSE" (a level that never ends is lost by "timeout")
    std::string cause;        // why, as the level's report says: "lava", "enemy", "chest", "timeout", ...
    std::optional<double> end;  // the moment the level was decided
    double stopped = 0.0;     // the moment the play stopped
    // After the last move (the start of the level for the empty sequence): the level a short wait
    // later, and once everything has come to rest (or the wait's cap).
    std::optional<PlaySnapshot> shortWait, longWait;
    // The empty sequence only: the level's facts for the summary.
    std::string quest;
    int pins = 0, ropes = 0;
    std::string levelPath;  // the map played: a resource path ("levels/x.tmj") or a whole file path

    nlohmann::json toJson() const;
    static PlayResult fromJson(const nlohmann::json& j);
};

// The waits between moves: the short one, and the cap of the wait until things settle.
inline constexpr double kShortWait = 0.3;
inline constexpr double kLongWaitCap = 4.0;
// How long the level is given after the last move before it counts as lost by timeout.
inline constexpr double kTimeoutAfterLastMove = 20.0;

// Plays one sequence headless in this process, through the runner as a replay would. Errors of
// the level go to standard error as a run reports them.
PlayResult playSequence(const PlayRequest& request);

}  // namespace app
