#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asked for.
struct RunnerOptions {
    bool help = false;
    bool headless = false;
    std::string dataDir;
    std::string assetsDir;
    std::optional<std::uint64_t> seed;
    std::string lang, country;
    std::optional<double> clock;  // local wall clock at start, seconds since 1970
    std::string scene;
    std::optional<int> level;  // 1-based level number to play
    std::string levelFile;     // one map to play as the level, whatever the level list says
    std::string script;
    std::string until;
    std::optional<double> maxSeconds;
    std::string report;
    std::string trace;
    std::string screenshot;
    bool checkLevels = false;
    std::string exportTiledTypes;
    // --solve LEVEL: a level number of the list, or a map as --level-file takes it.
    std::string solve;
    std::optional<int> seeds;  // seeds each sequence is played on; 5 when not given
    std::optional<int> jobs;   // plays at once; all cores when not given
    std::string solveJson;     // where the summary goes; standard output when empty
    std::string writeReplay;   // the shortest winning sequence as a replay
    // The ad service's address, "none", or "demo" for the one inside the game: ads are on unless none.
    std::string adService = "none";
    std::string adCa;                // certificates to trust for the ad service
};

// nullopt and `error` set when an argument is unknown or malformed.
std::optional<RunnerOptions> parseArgs(int argc, const char* const* argv, std::string& error);
const char* helpText();
std::string defaultDataDir();

}  // namespace app
