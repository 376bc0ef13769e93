#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "../app/RunProcess.h"
#include "../platform/TestEngine.h"

namespace metatest {

// Where the menu's controls are, as tap_at takes them: world units through the menu's camera, which
// sits at the origin with 100 pixels a unit (screen x 360 + 100 x, y 640 - 100 y).
namespace at {
inline const char* play = "[0, -2.1]";
inline const char* world1 = "[-1.7, -2.6]";
inline const char* world2 = "[1.7, -0.85]";
inline const char* arcade = "[0, -4.7]";
inline const char* mapBack = "[-2.9, 5.7]";
inline const char* gridBack = "[-2.9, 5.7]";
inline const char* level1 = "[-1.9, 1.9]";
inline const char* level2 = "[0, 1.9]";
inline const char* level3 = "[1.9, 1.9]";
inline const char* prevPage = "[-2.1, -4.5]";
inline const char* nextPage = "[2.1, -4.5]";
inline const char* hearts = "[-2.9, 5.8]";
inline const char* settings = "[-2.5, -4.0]";
inline const char* freeHeart = "[0, 0.3]";
inline const char* closeHearts = "[2.8, 2.85]";
inline const char* quitYes = "[-1.3, -1.1]";
inline const char* quitNo = "[1.3, -1.1]";
}  // namespace at

inline constexpr const char* kClock = "2026-12-24T10:00:00";

// Runs of the game on one data folder of the test's own, each with a report and a trace.
class MenuRun : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    nlohmann::json report;
    std::string trace;
    int runs = 0;

    std::string out(const std::string& name) const { return (dir.path / name).string(); }

    // A run with a script (a JSON array, or empty for none) and further flags; false when it does
    // not exit with `exitCode`.
    ::testing::AssertionResult run(const std::string& script, const std::string& args, int exitCode = 0) {
        std::string name = "run" + std::to_string(++runs);
        std::string cmd = "--headless --seed 3 --data-dir '" + out("data") + "' --report '" + out(name + ".json") +
                          "' --trace '" + out(name + ".trace") + "' " + args;
        if (!script.empty()) {
            apptest::writeText(out(name + ".script.json"), script);
            cmd += " --script '" + out(name + ".script.json") + "'";
        }
        auto r = apptest::runGame(cmd);
        report = apptest::readJson(out(name + ".json"));
        trace = apptest::readText(out(name + ".trace"));
        if (r.exitCode != exitCode)
            return ::testing::AssertionFailure() << "exit " << r.exitCode << ": " << r.output;
        if (!report.is_object()) return ::testing::AssertionFailure() << "no report: " << r.output;
        return ::testing::AssertionSuccess();
    }

    // Loses the first level in the play scene once, through its committed losing replay.
    ::testing::AssertionResult loseOnce(const std::string& clock) {
        return run("", "--clock " + clock + " --script '" BRASQUEL_TEST_DIR
                   "/characters/replays/hero_chest_lose.json' --until END");
    }

    int count(const std::string& text, const std::string& what) const {
        int n = 0;
        for (std::size_t p = 0; (p = text.find(what, p)) != std::string::npos; p += what.size()) ++n;
        return n;
    }
    int sceneLoads(const std::string& scene) const {
        return count(trace, "\"event\":\"scene_load\",\"scene\":\"" + scene + "\"");
    }
};

// "[{"at": 0.3, "tap_at": [0, -2.1]}, ...]" from (time, place) pairs and extra actions.
inline std::string taps(std::initializer_list<std::pair<double, const char*>> list, const std::string& more = {}) {
    std::string s = "[";
    for (auto& [t, p] : list) {
        if (s.size() > 1) s += ",";
        s += "{\"at\": " + std::to_string(t) + ", \"tap_at\": " + p + "}";
    }
    if (!more.empty()) s += (s.size() > 1 ? "," : "") + more;
    return s + "]";
}

}  // namespace metatest
