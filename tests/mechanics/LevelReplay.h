#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../app/RunProcess.h"
#include "../platform/TestEngine.h"

// Plays a mechanics level from its committed script through the game, headless, and keeps what
// the run reported and traced. The script names its level: a replay under replays/ when the level
// ends, else a script under scripts/.
template <class Param> class LevelReplay : public ::testing::TestWithParam<Param> {
protected:
    enginetest::TempDir dir;
    std::string trace;

    std::string out(const std::string& name) const { return (dir.path / name).string(); }

    static std::string scriptOf(const std::string& level) {
        std::string replay = BRASQUEL_TEST_DIR "/mechanics/replays/" + level + ".json";
        if (std::filesystem::is_regular_file(replay)) return replay;
        return BRASQUEL_TEST_DIR "/mechanics/scripts/" + level + ".json";
    }

    // `ending`: the runner flags that end the run, e.g. "--max-seconds 6" or "--until LOSE --max-seconds 10".
    nlohmann::json play(const std::string& level, const std::string& ending) {
        return run("", scriptOf(level), ending);
    }

    // A level and script of tests/mechanics/fixtures/, by file name.
    nlohmann::json playFixture(const std::string& map, const std::string& script, const std::string& ending) {
        return run(BRASQUEL_TEST_DIR "/mechanics/fixtures/" + map, BRASQUEL_TEST_DIR "/mechanics/fixtures/" + script,
                   ending);
    }

    // `levelFile` empty: the script names its level.
    nlohmann::json run(const std::string& levelFile, const std::string& script, const std::string& ending) {
        std::string level = levelFile.empty() ? std::string() : " --level-file '" + levelFile + "'";
        auto r = apptest::runGame("--headless --seed 7 --data-dir '" + out("data") + "'" + level + " --script '" +
                                  script + "' " + ending + " --report '" + out("report.json") + "' --trace '" +
                                  out("trace.jsonl") + "'");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        trace = apptest::readText(out("trace.jsonl"));
        return apptest::readJson(out("report.json"));
    }

    // How many trace lines are events of that kind.
    int traced(const std::string& event) const {
        std::string what = R"("event":")" + event + "\"";
        int n = 0;
        for (auto at = trace.find(what); at != std::string::npos; at = trace.find(what, at + 1)) ++n;
        return n;
    }
};
