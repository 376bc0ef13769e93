#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "../platform/TestEngine.h"
#include "RunProcess.h"
#include "app/Script.h"

namespace fs = std::filesystem;

namespace {

class RunnerRun : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::string out(const std::string& name) const { return (dir.path / name).string(); }
    std::string common() const { return "--headless --seed 7 --data-dir '" + out("data") + "' "; }
    // The fixture script with its output folder filled in.
    std::string script(const std::string& fixture) {
        std::string text = apptest::readText(BRASQUEL_TEST_DIR "/app/fixtures/" + fixture);
        text = std::regex_replace(text, std::regex("@OUT@"), dir.path.string());
        std::string path = out(fixture);
        apptest::writeText(path, text);
        return path;
    }
};

TEST_F(RunnerRun, PressingTheDemoButtonShowsInTheReportAndTheStore) {
    auto r = apptest::runGame(common() + "--scene Demo --script '" + script("press-drop.json") +
                              "' --max-seconds 3 --report '" + out("report.json") + "' --trace '" +
                              out("trace.jsonl") + "' --screenshot '" + out("end.png") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto report = apptest::readJson(out("report.json"));
    ASSERT_TRUE(report.is_object()) << r.output;
    EXPECT_EQ(report["scene"], "Demo");
    EXPECT_NEAR(report["time"].get<double>(), 3.0, 0.02);
    EXPECT_GE(report["frames"].get<int>(), 179);
    EXPECT_EQ(report["store"]["demo.drops"], 2);
    EXPECT_EQ(report["demo"]["balls"], 3);
    EXPECT_GE(report["demo"]["landings"].get<int>(), 1);  // the first ball has reached the floor
    EXPECT_GE(report["demo"]["zoneEntries"].get<int>(), 1);
    EXPECT_TRUE(fs::exists(out("end.png")));
    EXPECT_TRUE(fs::exists(out("mid.png")));
    std::string trace = apptest::readText(out("trace.jsonl"));
    EXPECT_NE(trace.find(R"("event":"scene_load")"), std::string::npos);
    EXPECT_NE(trace.find("demo/click"), std::string::npos);
}

TEST_F(RunnerRun, TheStoreSurvivesARestart) {
    std::string s = script("press-drop.json");
    ASSERT_EQ(apptest::runGame(common() + "--scene Demo --script '" + s + "' --max-seconds 1.5").exitCode, 0);
    auto r = apptest::runGame(common() + "--scene Demo --script '" + s + "' --max-seconds 1.5 --report '" +
                              out("report.json") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(apptest::readJson(out("report.json"))["store"]["demo.drops"], 4);
}

TEST_F(RunnerRun, SameSeedAndScriptGiveTheSameRun) {
    std::string s = script("press-drop.json");
    for (const char* name : {"a.json", "b.json"}) {
        fs::remove_all(out("data"));
        auto r = apptest::runGame(common() + "--scene Demo --script '" + s + "' --max-seconds 2 --report '" +
                                  out(name) + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    EXPECT_EQ(apptest::readJson(out("a.json")), apptest::readJson(out("b.json")));
}

TEST_F(RunnerRun, UntilEndsTheRunOnceTheSceneIsActive) {
    auto r = apptest::runGame(common() + "--scene Demo --until Demo --report '" + out("r.json") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(apptest::readJson(out("r.json"))["frames"], 1);
}

struct BadRun {
    const char* name;
    const char* scriptText;  // empty: no script
    const char* args;
    const char* expectInOutput;
};

class RunnerRejects : public RunnerRun, public ::testing::WithParamInterface<BadRun> {};

TEST_P(RunnerRejects, WithExitCodeTwoAndSaysWhy) {
    std::string args = common() + "--scene Demo --max-seconds 2 " + GetParam().args;
    if (*GetParam().scriptText) {
        apptest::writeText(out("bad.json"), GetParam().scriptText);
        args += " --script '" + out("bad.json") + "'";
    }
    auto r = apptest::runGame(args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().expectInOutput), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerRejects,
    ::testing::Values(
        BadRun{"UnknownAction", R"([{"at": 0, "press": "btnDrop"}, {"at": 1, "jump": true}])", "", "action 1"},
        BadRun{"UnknownName", R"([{"at": 0.2, "press": "btnNowhere"}])", "", "action 0"},
        BadRun{"TapOnMissingObject", R"([{"at": 0, "tap": "Ball 1"}, {"at": 0.1, "tap": "Nobody"}])", "", "action 1"},
        BadRun{"NotJson", "[{", "", "not valid JSON"},
        BadRun{"MissingAt", R"([{"tap": "Floor"}])", "", "action 0"},
        BadRun{"BadSwipe", R"([{"at": 0, "swipe": [[0, 0]]}])", "", "action 0"},
        BadRun{"UnknownFlag", "", "--fly", "unknown argument"},
        BadRun{"BadClock", "", "--clock 2026-13-01T00:00:00", "--clock"},
        BadRun{"UnknownScene", "", "--scene Nowhere", "Nowhere"},
        BadRun{"UnknownUntil", "", "--until Somewhere", "Somewhere"}),
    [](const ::testing::TestParamInfo<BadRun>& i) { return std::string(i.param.name); });

TEST(RunnerScript, ActionsAreOrderedByTimeAndKeepTheirIndex) {
    std::string error;
    auto s = app::parseScript(nlohmann::json::parse(R"([
        {"at": 2, "back": true},
        {"at": 1, "swipe": [[0, 0], [1, 1]], "duration": 0.5},
        {"at": 1, "advance_clock": 60}])"),
                              error);
    ASSERT_TRUE(s) << error;
    ASSERT_EQ(s->size(), 3u);
    EXPECT_EQ((*s)[0].index, 1u);
    EXPECT_DOUBLE_EQ((*s)[0].seconds, 0.5);
    EXPECT_EQ((*s)[1].index, 2u);
    EXPECT_EQ((*s)[2].index, 0u);
}

TEST(RunnerScript, HelpListsEveryFlag) {
    auto r = apptest::runGame("--help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--data-dir", "--headless", "--seed", "--lang", "--country", "--clock", "--scene",
                             "--script", "--until", "--max-seconds", "--report", "--trace", "--screenshot"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

}  // namespace
