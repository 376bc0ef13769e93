/*
 * Checks how a JSON script or replay is read before a game plays it, from three sides. One
 * parameterised test writes a replay into a temporary folder, loads it in-process and compares the
 * level and scene it yields. A second hands a bad script to the game as a separate run and judges
 * only the exit code and the printed text. The last parses a script directly to show that values
 * right on the limits are accepted. In the first two, each row of a table becomes a test of its
 * own with a fresh folder, so rows share no state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "../platform/TestEngine.h"
#include "RunProcess.h"
#include "app/Script.h"

namespace fs = std::filesystem;

namespace {

// What a replay file says it plays, as the runner reads it.
struct ReplayCase {
    const char* name;
    const char* text;
    // When false, loading must fail, and level and scene below are not compared.
    bool ok;
    const char* level;  // "<dir>/" stands for the folder of the replay
    // Empty when the replay names no scene of its own.
    const char* scene;
};

class ReplayFile : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayFile, NamesItsLevelAndScene) {
    enginetest::TempDir dir;
    fs::create_directories(dir.path / "replays");
    fs::create_directories(dir.path / "fixtures");
    // The replay goes into the sibling folder "replays", so "../fixtures/rig.tmj" leads here only
    // when it is resolved against the replay's own folder, not the working directory.
    apptest::writeText((dir.path / "fixtures" / "rig.tmj").string(), "{}");
    std::string file = (dir.path / "replays" / "r.json").string();
    apptest::writeText(file, GetParam().text);
    std::string error;
    auto s = app::loadScript(file, error);
    // Stops the test on a mismatch, so the dereferences below never touch an empty result.
    ASSERT_EQ(s.has_value(), GetParam().ok) << error;
    // A refusal that was expected must also give its reason: the error has to mention the scene,
    // so failing for some other cause does not pass.
    if (!s) {
        EXPECT_NE(error.find("scene"), std::string::npos) << error;
        return;
    }
    std::string level = GetParam().level;
    // Only a leading "<dir>/" is replaced: substr(6) drops its six characters, so
    // "<dir>/fixtures/rig.tmj" becomes the temporary folder plus "fixtures/rig.tmj". The
    // comparison is on plain text, so the loader has to return the path with its ".." already
    // folded away.
    if (level.rfind("<dir>/", 0) == 0) level = (dir.path / level.substr(6)).lexically_normal().string();
    EXPECT_EQ(s->level, level);
    EXPECT_EQ(s->scene, GetParam().scene);
}

// The lambda turns each row's name into the test's name, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayFile,
    ::testing::Values(
        ReplayCase{"ResourcePathStaysAsWritten",
                   R"({"level": "levels/hero_chest.tmj", "expect": "WIN", "actions": []})", true,
                   "levels/hero_chest.tmj", ""},
        ReplayCase{"MapBesideTheReplay", R"({"level": "../fixtures/rig.tmj", "expect": "LOSE", "actions": []})", true,
                   "<dir>/fixtures/rig.tmj", ""},
        ReplayCase{"SceneOfItsOwn",
                   R"({"level": "levels/Level 2.tmj", "scene": "BonusLevel", "expect": "WIN", "actions": []})", true,
                   "levels/Level 2.tmj", "BonusLevel"},
        ReplayCase{"SceneIsAName", R"({"level": "levels/Level 2.tmj", "scene": 2, "actions": []})", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- scripts the runner refuses before anything plays ----

std::size_t lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

struct BadScript {
    const char* name;
    const char* text;
    // Special characters of the message need escaping, as in "\\[x, y\\]". Patterns ending in
    // "\n$" pin the message to its end; those without it, such as AtMissing, pin only how it
    // starts.
    const char* line;  // a pattern the one line printed must match
};

class ScriptRefused : public ::testing::TestWithParam<BadScript> {};

// Exit 2 and one line naming the action and its key: a value the reader cannot use never throws,
// and a time that never comes never leaves the run waiting for ever.
TEST_P(ScriptRefused, WithExitTwoAndOneLineNamingTheActionAndKey) {
    enginetest::TempDir dir;
    std::string file = (dir.path / "bad.json").string();
    apptest::writeText(file, GetParam().text);
    auto r = apptest::runGame("--headless --seed 7 --data-dir '" + (dir.path / "data").string() +
                              "' --scene Demo --max-seconds 1 --script '" + file + "'");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    // Counts line breaks, so a message without its closing newline fails as surely as one spread
    // over two lines.
    EXPECT_EQ(lines(r.output), 1u) << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex(GetParam().line))) << r.output;
}

// A macro rather than a constant, because the patterns join it to their neighbours as adjacent
// string literals. The offending value follows directly after "got ".
#define SECONDS "takes seconds from 0 to 86400 \\(a day\\), got "

// Sizes are chosen to fail at different stages: 1e400 overflows a double, so the JSON parser
// itself stops and no action is named; 1e300 parses but breaks the range of a day; 1e39 fits a
// double but not a float coordinate. In KeyWithALineBreak the JSON escape yields a real line break
// inside the key, and the message must print it escaped again to stay on one line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptRefused,
    ::testing::Values(
        BadScript{"AtBeyondADouble", R"([{"at": 1e400, "back": true}])",
                  "^brasquel: script \".*bad.json\" is not valid JSON: .*number overflow parsing '1e400'\n$"},
        BadScript{"AtBeyondADay", R"([{"at": 0, "back": true}, {"at": 86401, "back": true}])",
                  "^brasquel: action 1: \"at\" " SECONDS "86401\n$"},
        BadScript{"AtNegative", R"([{"at": -1, "back": true}])", "^brasquel: action 0: \"at\" " SECONDS "-1\n$"},
        BadScript{"AtAsText", R"([{"at": "1", "back": true}])", "^brasquel: action 0: \"at\" " SECONDS "a JSON string\n$"},
        BadScript{"AtMissing", R"([{"back": true}])", "^brasquel: action 0: no \"at\""},
        BadScript{"DurationBeyondADay", R"([{"at": 0, "swipe": [[0, 0], [1, 1]], "duration": 1e300}])",
                  "^brasquel: action 0: \"duration\" " SECONDS "1e\\+300\n$"},
        BadScript{"DurationNegative", R"([{"at": 0, "swipe": [[0, 0], [1, 1]], "duration": -0.5}])",
                  "^brasquel: action 0: \"duration\" " SECONDS "-0.5\n$"},
        BadScript{"DurationAsAList", R"([{"at": 0, "swipe": [[0, 0], [1, 1]], "duration": [1]}])",
                  "^brasquel: action 0: \"duration\" " SECONDS "a JSON array\n$"},
        BadScript{"ClockBackwards", R"([{"at": 0, "advance_clock": -60}])",
                  "^brasquel: action 0: \"advance_clock\" " SECONDS "-60\n$"},
        BadScript{"ClockBeyondADay", R"([{"at": 0, "advance_clock": 1e12}])",
                  "^brasquel: action 0: \"advance_clock\" " SECONDS "1000000000000.0\n$"},
        BadScript{"ClockAsText", R"([{"at": 0, "advance_clock": "60"}])",
                  "^brasquel: action 0: \"advance_clock\" " SECONDS "a JSON string\n$"},
        BadScript{"BackFalse", R"([{"at": 0, "back": false}])", "^brasquel: action 0: \"back\" takes true, got false\n$"},
        BadScript{"BackAsText", R"([{"at": 0, "back": "yes"}])",
                  "^brasquel: action 0: \"back\" takes true, got a JSON string\n$"},
        BadScript{"BackAsOne", R"([{"at": 0, "back": 1}])", "^brasquel: action 0: \"back\" takes true, got 1\n$"},
        BadScript{"TapAtBeyondAFloat", R"([{"at": 0, "tap_at": [1e39, 0]}])",
                  "^brasquel: action 0: \"tap_at\" takes \\[x, y\\], two finite numbers\n$"},
        BadScript{"TapAtAsText", R"([{"at": 0, "tap_at": ["1", 0]}])", "^brasquel: action 0: \"tap_at\" takes"},
        BadScript{"SwipeBeyondAFloat", R"([{"at": 0, "swipe": [[0, 0], [0, -1e300]]}])",
                  "^brasquel: action 0: \"swipe\" takes \\[\\[x1, y1\\], \\[x2, y2\\]\\], finite numbers\n$"},
        BadScript{"TapANumber", R"([{"at": 0, "tap": 5}])", "^brasquel: action 0: \"tap\" takes a name, got 5\n$"},
        BadScript{"PressNothing", R"([{"at": 0, "press": ""}])", "^brasquel: action 0: \"press\" takes a name, got \"\"\n$"},
        BadScript{"KeyWithALineBreak", R"([{"at": 0, "ju\nmp": true}])",
                  "^brasquel: action 0: unknown action \"ju\\\\nmp\"\n$"},
        BadScript{"ActionANumber", R"([{"at": 0, "back": true}, 5])", "^brasquel: action 1: expected an object, got 5\n$"},
        BadScript{"ExpectUnknown", R"({"level": "levels/hero_chest.tmj", "expect": "WON", "actions": []})",
                  "^brasquel: replay: \"expect\" takes \"WIN\" or \"LOSE\", got \"WON\"\n$"},
        BadScript{"ExpectANumber", R"({"level": "levels/hero_chest.tmj", "expect": 2, "actions": []})",
                  "^brasquel: replay: \"expect\" takes a name, got 2\n$"},
        BadScript{"LevelEmpty", R"({"level": "", "expect": "WIN", "actions": []})",
                  "^brasquel: replay: \"level\" takes a name, got \"\"\n$"},
        BadScript{"ActionsAnObject", R"({"level": "levels/hero_chest.tmj", "actions": {"at": 0}})",
                  "^brasquel: replay: \"actions\" takes an array of actions, got a JSON object\n$"},
        BadScript{"ActionOfAReplay", R"({"level": "levels/hero_chest.tmj", "actions": [{"at": 0, "back": null}]})",
                  "^brasquel: action 0: \"back\" takes true, got a JSON null\n$"}),
    [](const auto& info) { return std::string(info.param.name); });

// The bounds are inclusive: a day of game time and a clock a day on are still a script.
TEST(ScriptBounds, ADayIsStillAScript) {
    std::string error;
    // The actions are deliberately out of order: the one at 86400 is written first. Coordinates
    // have no such range, so a negative one and 1e6 pass, and a swipe may last 0 seconds.
    auto s = app::parseScript(nlohmann::json::parse(R"([
        {"at": 86400, "back": true},
        {"at": 0, "advance_clock": 86400},
        {"at": 0, "swipe": [[-3.5, 1e6], [0, 0]], "duration": 0}])"),
                              error);
    ASSERT_TRUE(s) << error;
    // The result is ordered by time, not as written: the clock action, second in the text, is now
    // first, still ahead of the swipe that shares its time 0.
    EXPECT_DOUBLE_EQ((*s)[0].seconds, 86400.0);
    // The "back" written first has moved to the end, with its time kept at exactly one day.
    EXPECT_DOUBLE_EQ((*s)[2].at, 86400.0);
}

}  // namespace
