/*
 * Runs the built game as a child process and judges it from outside, by its exit code, its printed
 * text and the report, trace and screenshot files it leaves in the test's folder. Exit code 0
 * stands for a run that went well, 1 for one that failed on a level or a screenshot, and 2 for a
 * flag or a script that was refused. One fixture supplies the folder and the common flags; the
 * table-driven suites derive from it and run one command line per row. Only the action order is
 * tested in-process, by calling the script parser directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <utility>

#include "../platform/TestEngine.h"
#include "RunProcess.h"
#include "app/Script.h"

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture object for each test and each table row, so the store and the
// reports carry over only between runs started within one test.
class RunnerRun : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::string out(const std::string& name) const { return (dir.path / name).string(); }
    // The data folder is the same at each call, so two runs of one test share a store unless the
    // test removes it. The space at the end lets callers append their flags directly; the quotes
    // are for the shell that runGame goes through.
    std::string common() const { return "--headless --seed 7 --data-dir '" + out("data") + "' "; }
    // The fixture script with its output folder filled in.
    std::string script(const std::string& fixture) {
        std::string text = apptest::readText(BRASQUEL_TEST_DIR "/app/fixtures/" + fixture);
        text = std::regex_replace(text, std::regex("@OUT@"), dir.path.string());
        std::string path = out(fixture);
        // The filled copy goes to the test's folder under the fixture's own name, so the committed
        // fixture keeps its placeholder.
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
    // The run stops on a whole frame, so the time may miss 3 s by a little; at 60 frames a second
    // one frame is about 0.017 s, inside the 0.02 allowed.
    EXPECT_NEAR(report["time"].get<double>(), 3.0, 0.02);
    // Three seconds at 60 frames a second make 180 frames; one fewer is accepted for rounding.
    EXPECT_GE(report["frames"].get<int>(), 179);
    EXPECT_EQ(report["store"]["demo.drops"], 2);
    // One ball more than the two drops stored: the scene has a ball without a press.
    EXPECT_EQ(report["demo"]["balls"], 3);
    EXPECT_GE(report["demo"]["landings"].get<int>(), 1);  // the first ball has reached the floor
    EXPECT_GE(report["demo"]["zoneEntries"].get<int>(), 1);
    EXPECT_TRUE(fs::exists(out("end.png")));
    // The flags above name only end.png; this one has to come from the script while the run is
    // under way.
    EXPECT_TRUE(fs::exists(out("mid.png")));
    std::string trace = apptest::readText(out("trace.jsonl"));
    // The trace is searched as plain text, so this also fixes the spelling: no spaces around the
    // colon.
    EXPECT_NE(trace.find(R"("event":"scene_load")"), std::string::npos);
    EXPECT_NE(trace.find("demo/click"), std::string::npos);
}

TEST_F(RunnerRun, TheStoreSurvivesARestart) {
    std::string s = script("press-drop.json");
    // This run is there only to leave its drops in the data folder, which the second run opens
    // again. The script's presses must fall within the 1.5 s for the sum below to hold.
    ASSERT_EQ(apptest::runGame(common() + "--scene Demo --script '" + s + "' --max-seconds 1.5").exitCode, 0);
    auto r = apptest::runGame(common() + "--scene Demo --script '" + s + "' --max-seconds 1.5 --report '" +
                              out("report.json") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Two drops from each run, 2 + 2; a store that began anew would show 2.
    EXPECT_EQ(apptest::readJson(out("report.json"))["store"]["demo.drops"], 4);
}

TEST_F(RunnerRun, SameSeedAndScriptGiveTheSameRun) {
    std::string s = script("press-drop.json");
    for (const char* name : {"a.json", "b.json"}) {
        // Without this the second run would start from the first one's store and report 4 drops
        // instead of 2.
        fs::remove_all(out("data"));
        auto r = apptest::runGame(common() + "--scene Demo --script '" + s + "' --max-seconds 2 --report '" +
                                  out(name) + "'");
        ASSERT_EQ(r.exitCode, 0) << r.output;
    }
    // Whole reports are compared, so a field that differs from run to run, such as a real time or
    // the report's own path, would break this test. The order of the keys does not matter to the
    // comparison.
    EXPECT_EQ(apptest::readJson(out("a.json")), apptest::readJson(out("b.json")));
}

TEST_F(RunnerRun, UntilEndsTheRunOnceTheSceneIsActive) {
    // No --max-seconds here: --until alone has to end the run.
    auto r = apptest::runGame(common() + "--scene Demo --until Demo --report '" + out("r.json") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The scene the run starts in is active on the first frame already, so one frame is enough.
    EXPECT_EQ(apptest::readJson(out("r.json"))["frames"], 1);
}

struct BadRun {
    // Becomes the last part of the test's name, so it must be unique in its table and hold only
    // letters, digits and underscores.
    const char* name;
    const char* scriptText;  // empty: no script
    const char* args;
    // Looked for anywhere in the output. In "action N" the number is the action's place in the
    // script as written, counted from 0.
    const char* expectInOutput;
};

// RunnerRun is a ::testing::Test already, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class RunnerRejects : public RunnerRun, public ::testing::WithParamInterface<BadRun> {};

TEST_P(RunnerRejects, WithExitCodeTwoAndSaysWhy) {
    // The row's flags come last, so that "--scene Nowhere" follows "--scene Demo" and is the one
    // that counts.
    std::string args = common() + "--scene Demo --max-seconds 2 " + GetParam().args;
    // The rows about flags have an empty text and get no --script at all, so the flag is the only
    // thing left to refuse.
    if (*GetParam().scriptText) {
        apptest::writeText(out("bad.json"), GetParam().scriptText);
        args += " --script '" + out("bad.json") + "'";
    }
    auto r = apptest::runGame(args);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find(GetParam().expectInOutput), std::string::npos) << r.output;
}

// In the rows that expect "action 1" the action before it is valid, which shows that the message
// points at the faulty action and not just at the first. The rows with an unknown button or object
// are well-formed JSON actions: the parser sees no scene, so their names can only be refused
// outside it.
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

// ---- invocations refused before anything plays ----

#define APP_FIXTURES BRASQUEL_TEST_DIR "/app/fixtures"
// A macro rather than a constant, because the tables below join it to the neighbouring string
// literals at compile time.
#define BROKEN_ASSETS BRASQUEL_TEST_DIR "/session/fixtures/broken"

// Counts matches that do not overlap, since the search goes on behind each match: "aa" is found
// once in "aaa". The text looked for must not be empty, or the position would never advance and
// the loop would not end.
std::size_t occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size()) ++n;
    return n;
}

// A window without a display, through SDL's offscreen driver. The graphics libraries it loads leave
// allocations behind when SDL unloads them at exit, out of the game's reach: no leak check there.
const std::string kWindow = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";

// The test's folder in place of @OUT@.
std::string filled(const std::string& text, const fs::path& dir) {
    // The tables are built before any test has its folder, so their rows carry the placeholder and
    // each test fills it in when it runs.
    return std::regex_replace(text, std::regex("@OUT@"), dir.string());
}

struct Refused {
    const char* name;
    const char* args;  // @OUT@: the test's folder, which holds an empty folder "empty"
    int exitCode;
    // Written as a regular expression inside a C++ string, so a literal bracket or plus sign takes
    // two backslashes. The patterns run from ^ to the line break, which pins the whole message and
    // not just a part of it.
    const char* line;  // a pattern the one line printed must match
};

class RunnerRefuses : public RunnerRun, public ::testing::WithParamInterface<Refused> {};

TEST_P(RunnerRefuses, WithOneLineThatSaysWhy) {
    // Used by the rows that need a folder with nothing in it, as assets or as a script. The folder
    // "nowhere" of another row is deliberately not created.
    fs::create_directories(dir.path / "empty");
    // --max-seconds has to stay last. It ends the run soon if the game accepts a row by mistake,
    // and it is the word that follows the bare --seed of SeedThenAFlag, whose pattern names it. In
    // the rows about --max-seconds itself, the bad value must be refused although a good one
    // follows.
    auto r = apptest::runGame(common() + filled(GetParam().args, dir.path) + " --max-seconds 1");
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.output;
    // One line break means one line: no second message and no other output. This is why the game
    // must print a line break within a value in escaped form, as the row SeedWithALineBreak
    // expects.
    EXPECT_EQ(occurrences(r.output, "\n"), 1u) << r.output;
    EXPECT_TRUE(std::regex_search(r.output, std::regex(GetParam().line))) << r.output;
}

// Number rows sit just past a limit where there is one: 86401 is one second more than a day, and
// 18446744073709551616 is 2 to the 64th, one more than a 64-bit seed can hold. LevelBeyondTheList
// leaves the list's length open in its pattern, so the list can grow; with a level file the list
// does not count and the limit is the game's 144 levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerRefuses,
    ::testing::Values(
        Refused{"LevelZero", "--level 0", 2, "^brasquel: --level takes a level number of 1 or more, got \"0\"\n$"},
        Refused{"LevelBeyondTheList", "--level 999", 2,
                "^brasquel: --level 999: no such level, the level list holds levels 1 to [0-9]+\n$"},
        Refused{"LevelBeyondTheGameWithALevelFile", "--level 145 --level-file '" APP_FIXTURES "/chest_quest.tmj'", 2,
                "^brasquel: --level 145: no such level, the game has levels 1 to 144\n$"},
        Refused{"BonusLevelThatIsNotThere", "--scene BonusLevel --level 99", 2,
                "^brasquel: --level 99: no force-driven level 99 \\(\"levels/Level 99\" is not under the assets\\)\n$"},
        Refused{"AssetsFolderWithoutAssets", "--assets '@OUT@/empty'", 2,
                "^brasquel: --assets \".*/empty\" holds no assets \\(none of levels/.*\\)\n$"},
        Refused{"AssetsFolderThatIsNotThere", "--assets '@OUT@/nowhere'", 2,
                "^brasquel: --assets \".*/nowhere\" is not a folder\n$"},
        Refused{"MissingLevelFile", "--level-file levels/nowhere.tmj", 2,
                "^brasquel: no level map \"levels/nowhere.tmj\" \\(neither a file nor under the assets\\)\n$"},
        // Seconds that would never end the run, or are not a number as written.
        Refused{"MaxSecondsNotANumber", "--max-seconds nan", 2,
                "^brasquel: --max-seconds takes seconds from 0 to 86400 \\(a day\\), got \"nan\"\n$"},
        Refused{"MaxSecondsInfinite", "--max-seconds inf", 2, "^brasquel: --max-seconds takes .*, got \"inf\"\n$"},
        Refused{"MaxSecondsBeyondADouble", "--max-seconds 1e400", 2,
                "^brasquel: --max-seconds takes .*, got \"1e400\"\n$"},
        Refused{"MaxSecondsBeyondADay", "--max-seconds 86401", 2, "^brasquel: --max-seconds takes .*, got \"86401\"\n$"},
        Refused{"MaxSecondsNegative", "--max-seconds -1", 2, "^brasquel: --max-seconds takes .*, got \"-1\"\n$"},
        Refused{"MaxSecondsInHex", "--max-seconds 0x10", 2, "^brasquel: --max-seconds takes .*, got \"0x10\"\n$"},
        Refused{"MaxSecondsWithASpace", "--max-seconds ' 5'", 2, "^brasquel: --max-seconds takes .*, got \" 5\"\n$"},
        // A seed is the engine's 64-bit seed, written as it is.
        Refused{"SeedBeyondItsType", "--seed 18446744073709551616", 2,
                "^brasquel: --seed takes a whole number from 0 to 18446744073709551615, got "
                "\"18446744073709551616\"\n$"},
        Refused{"SeedWithALeadingSpace", "--seed ' 5'", 2, "^brasquel: --seed takes .*, got \" 5\"\n$"},
        Refused{"SeedNegativeAfterASpace", "--seed ' -1'", 2, "^brasquel: --seed takes .*, got \" -1\"\n$"},
        Refused{"SeedWithATrailingSpace", "--seed '5 '", 2, "^brasquel: --seed takes .*, got \"5 \"\n$"},
        Refused{"SeedWithJunk", "--seed 5x", 2, "^brasquel: --seed takes .*, got \"5x\"\n$"},
        Refused{"SeedWithALineBreak", "--seed \"$(printf '5\\n6')\"", 2,
                "^brasquel: --seed takes .*, got \"5\\\\n6\"\n$"},
        Refused{"SeedWithAPlus", "--seed +5", 2, "^brasquel: --seed takes .*, got \"\\+5\"\n$"},
        Refused{"LevelWithASpace", "--level ' 2'", 2,
                "^brasquel: --level takes a level number of 1 or more, got \" 2\"\n$"},
        Refused{"LevelBeyondItsType", "--level 99999999999999999999", 2,
                "^brasquel: --level takes a level number of 1 or more, got \"99999999999999999999\"\n$"},
        // The clock as YYYY-MM-DDTHH:MM:SS, every digit there, and nothing else.
        Refused{"ClockWithALeadingSpace", "--clock ' 2026-01-01T00:00:00'", 2,
                "^brasquel: --clock takes YYYY-MM-DDTHH:MM:SS, a moment of the local calendar from 1970 on, got "
                "\" 2026-01-01T00:00:00\"\n$"},
        Refused{"ClockWithShortFields", "--clock 2026-1-1T0:0:0", 2, "^brasquel: --clock takes .*, got \"2026-1-1T0:0:0\"\n$"},
        Refused{"ClockWithASign", "--clock +2026-01-01T00:00:00", 2, "^brasquel: --clock takes .*\n$"},
        Refused{"ClockWithAZone", "--clock 2026-01-01T00:00:00Z", 2, "^brasquel: --clock takes .*\n$"},
        Refused{"ClockSecondSixty", "--clock 2026-01-01T12:00:60", 2, "^brasquel: --clock takes .*\n$"},
        Refused{"ClockBefore1970", "--clock 1969-06-01T00:00:00", 2, "^brasquel: --clock takes .*\n$"},
        Refused{"ClockThirtiethOfFebruary", "--clock 2026-02-30T00:00:00", 2, "^brasquel: --clock takes .*\n$"},
        // An empty folder or file stood for the default one: the player's own store among them.
        Refused{"EmptyDataDir", "--data-dir ''", 2, "^brasquel: --data-dir takes a folder, got an empty value\n$"},
        Refused{"EmptyAssets", "--assets ''", 2, "^brasquel: --assets takes a folder, got an empty value\n$"},
        Refused{"EmptyReport", "--report ''", 2, "^brasquel: --report takes a file, got an empty value\n$"},
        Refused{"EmptyScript", "--script ''", 2, "^brasquel: --script takes a script file, got an empty value\n$"},
        Refused{"EmptyLevelFile", "--level-file ''", 2, "^brasquel: --level-file takes a map file, got an empty value\n$"},
        Refused{"EmptyLang", "--lang ''", 2, "^brasquel: --lang takes a language code, got an empty value\n$"},
        // A flag where a value belongs: the value has been left out.
        Refused{"DataDirThenAFlag", "--data-dir --headless", 2,
                "^brasquel: --data-dir takes a folder, got the flag \"--headless\"\n$"},
        Refused{"SeedThenAFlag", "--seed", 2, "^brasquel: --seed takes .*, got the flag \"--max-seconds\"\n$"},
        Refused{"ScriptThatIsAFolder", "--script '@OUT@/empty'", 2, "^brasquel: cannot read script \".*/empty\"\n$"}),
    [](const ::testing::TestParamInfo<Refused>& i) { return std::string(i.param.name); });

// ---- a level that does not load ends the run ----

struct FailingLevel {
    const char* name;
    const char* args;   // @OUT@: the test's folder, whose assets/ lists one level that has no map
    const char* error;  // the loader's error, on standard error once and in the report
    // Left out in the headless rows, which then get false.
    bool window = false;
};

// Unlike the rows of RunnerRefuses, these command lines are accepted; the run starts and then
// fails on its level.
class LevelThatFails : public RunnerRun, public ::testing::WithParamInterface<FailingLevel> {};

TEST_P(LevelThatFails, EndsTheRunWithExitOneAndItsError) {
    const FailingLevel& c = GetParam();
    fs::create_directories(dir.path / "assets/levels");
    // With a level list in it the folder passes as an assets folder, so the run gets as far as
    // looking for the map, which is not there.
    apptest::writeText(out("assets/levels/levels.json"), R"(["gone.tmj"])");
    // Does not use common(), because that would put --headless into the window row as well.
    std::string args = "--seed 7 --data-dir '" + out("data") + "' " + filled(c.args, dir.path) + " --report '" +
                       out("report.json") + "'";
    // In a window the reason stays on screen until the window closes, here after half a second.
    auto r = c.window ? apptest::runGame(args + " --max-seconds 0.5", kWindow)
                      : apptest::runGame("--headless " + args + " --max-seconds 30");
    // 1 and not 2: the arguments were fine, the level was not.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    // Exactly once, so the error may not be printed again by a second layer that passes it on.
    EXPECT_EQ(occurrences(r.output, c.error), 1u) << r.output;
    auto report = apptest::readJson(out("report.json"));
    ASSERT_TRUE(report.is_object()) << r.output;
    EXPECT_EQ(report["level"]["loaded"], false);
    // value() gives an empty string when the report has no error, so the check fails with the
    // report shown instead of stopping on a missing key.
    EXPECT_NE(report["level"].value("error", std::string()).find(c.error), std::string::npos) << report.dump(2);
    // The window run goes on drawing its notice for half a second, so its number of frames is not
    // fixed.
    if (!c.window) {
        EXPECT_EQ(report["frames"], 1) << "a headless run ends on the frame the level fails";
    }
}

// Two rows give no --level and so rely on the first one: the list's first entry, gone.tmj, and
// "Level 1" for the bonus scene.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelThatFails,
    ::testing::Values(
        FailingLevel{"BrokenMapOfTheList", "--assets '" BROKEN_ASSETS "' --level 2", "unknown type \"NoSuchThing\""},
        FailingLevel{"BrokenLevelFile", "--level-file '" BROKEN_ASSETS "/levels/broken.tmj'",
                     "unknown type \"NoSuchThing\""},
        FailingLevel{"ListedMapThatIsNotThere", "--assets '@OUT@/assets' --scene MainGame", "levels/gone.tmj"},
        FailingLevel{"BonusLevelThatIsNotThere", "--assets '" BROKEN_ASSETS "' --scene BonusLevel", "levels/Level 1"},
        FailingLevel{"InAWindow", "--level-file '" BROKEN_ASSETS "/levels/broken.tmj'", "unknown type \"NoSuchThing\"",
                     true}),
    [](const ::testing::TestParamInfo<FailingLevel>& i) { return std::string(i.param.name); });

// In a window the notice of a level that did not load offers the way back: its button, or the back
// key. With no menu to go back to, leaving ends the run, failed, long before the run's own end.
struct LeavingTheNotice {
    const char* name;
    // The whole script file: one action at 0.5 s, when the notice is already up.
    const char* script;
};

class NoticeOfALevelThatFailed : public RunnerRun, public ::testing::WithParamInterface<LeavingTheNotice> {};

// Needs a window, hence no --headless: a headless run would end on the frame the level fails,
// before the script's action is due.
TEST_P(NoticeOfALevelThatFailed, LeavesWithExitOne) {
    apptest::writeText(out("leave.json"), GetParam().script);
    auto r = apptest::runGame("--seed 7 --data-dir '" + out("data") + "' --level-file '" BROKEN_ASSETS
                              "/levels/broken.tmj' --script '" + out("leave.json") + "' --max-seconds 20 --report '" +
                                  out("report.json") + "'",
                              kWindow);
    // Leaving the notice by hand does not turn the failure into a success.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(occurrences(r.output, "unknown type \"NoSuchThing\""), 1u) << r.output;
    auto report = apptest::readJson(out("report.json"));
    ASSERT_TRUE(report.is_object()) << r.output;
    // The two ways a run can end lie far apart, 0.5 s and 20 s, so a limit of 5 s tells them apart
    // with room for slow frames.
    EXPECT_LT(report["time"].get<double>(), 5.0) << "left at 0.5 s of game time, not at --max-seconds";
}

INSTANTIATE_TEST_SUITE_P(Cases, NoticeOfALevelThatFailed,
                         ::testing::Values(LeavingTheNotice{"ByItsButton", R"([{"at": 0.5, "press": "btnNoticeLeave"}])"},
                                           LeavingTheNotice{"ByTheBackKey", R"([{"at": 0.5, "back": true}])"}),
                         [](const ::testing::TestParamInfo<LeavingTheNotice>& i) { return std::string(i.param.name); });

// ---- what plays, and what the report tells of it ----

TEST_F(RunnerRun, BonusLevelPlaysTheForceDrivenLevelOfTheNumberGiven) {
    // In this scene --level counts the bonus levels, not the places in the level list: 2 stands
    // for the map "levels/Level 2".
    auto r = apptest::runGame(common() + "--scene BonusLevel --level 2 --max-seconds 0.5 --report '" +
                              out("report.json") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto j = apptest::readJson(out("report.json"));
    EXPECT_EQ(j["level"]["root"], "Level 2") << j.dump(2);
    EXPECT_EQ(j["level"]["caption"], "BONUS 2");
    // The quest line pads the number to two digits, the caption does not.
    EXPECT_EQ(j["level"]["quest"], "BONUS 02 SAVE THE PRINCESS");
    EXPECT_TRUE(j["hero"].is_object()) << j.dump(2);
}

TEST_F(RunnerRun, TheReportHoldsTheCaptionAndTheQuestLineAsThePlayerReadsThem) {
    // The file decides what is played and --level only which number it is shown under, so 7
    // appears in both texts although the map has no such place.
    auto r = apptest::runGame(common() + "--level 7 --level-file '" APP_FIXTURES "/chest_quest.tmj' --max-seconds 0.2 "
                              "--report '" + out("report.json") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto level = apptest::readJson(out("report.json"))["level"];
    EXPECT_EQ(level["caption"], "LEVEL 7") << level.dump(2);
    EXPECT_EQ(level["quest"], "LEVEL 07 OPEN THE CHEST") << level.dump(2);
}

TEST_F(RunnerRun, AScreenshotThatCannotBeWrittenFailsTheRunAndIsToldOnce) {
    // Nothing creates these folders, so the write at 0.1 s has to fail. The script itself is valid
    // and the run starts.
    apptest::writeText(out("shot.json"), filled(R"([{"at": 0.1, "screenshot": "@OUT@/no/such/folder/x.png"}])", dir.path));
    auto r = apptest::runGame(common() + "--scene Demo --script '" + out("shot.json") + "' --max-seconds 0.5");
    // A failure during the run gives 1; 2 would mean that the script was refused.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_EQ(occurrences(r.output, "\n"), 1u) << r.output;
    EXPECT_NE(r.output.find("x.png"), std::string::npos) << r.output;
}

TEST_F(RunnerRun, AMissingAudioDeviceIsOneLine) {
    // The settings make SDL open a sound device that does not exist. The run is not headless, as
    // in the other window tests, so kWindow supplies a display driver.
    auto r = apptest::runGame("--seed 7 --data-dir '" + out("data") + "' --scene Demo --max-seconds 0.2",
                              kWindow + " SDL_AUDIODRIVER=alsa AUDIODEV=brasquel-no-such-device");
    // Sound is optional: the game plays on without it and still ends well.
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(occurrences(r.output, "\n"), 1u) << r.output;
    EXPECT_NE(r.output.find("no audio"), std::string::npos) << r.output;
}

// Every runner command the README shows, run from the source tree as written (its /tmp files in
// the test's folder), finishes cleanly.
TEST_F(RunnerRun, TheReadmeCommandsRunAsWritten) {
    std::string readme = apptest::readText(BRASQUEL_TEST_DIR "/../README.md");
    std::vector<std::string> commands;
    std::string command;
    std::istringstream lines(readme);
    for (std::string line; std::getline(lines, line);) {
        // A command begins at a line that starts with the program's name, without indentation.
        // Once one has begun, each line belongs to it whatever it starts with, until one does not
        // end in a backslash.
        if (command.empty() && line.rfind("build/brasquel ", 0) != 0) continue;
        // Spaces after the backslash are skipped, so they do not cut a command short. A blank line
        // gives npos and ends the command.
        std::size_t end = line.find_last_not_of(' ');
        bool more = end != std::string::npos && line[end] == '\\';
        // The backslash goes and the next line is joined on directly: "build/brasquel --seed 7 \"
        // and "  --headless" become one line, kept apart by the spaces around the break.
        command += more ? line.substr(0, end) : line;
        // exchange stores the finished command and leaves an empty one behind, which makes the
        // loop look for a program name again.
        if (!more) commands.push_back(std::exchange(command, {}));
    }
    // Without this the test would pass with nothing run if the README wrote its commands in
    // another form.
    ASSERT_GE(commands.size(), 2u) << "the demo and the replay";
    for (std::string c : commands) {
        // The README's /tmp files go to the test's folder; the program itself may live anywhere, /tmp too.
        c = std::regex_replace(c.substr(std::string("build/brasquel").size()), std::regex("/tmp/"), dir.path.string() + "/");
        c = "'" BRASQUEL_EXE "'" + c;
        // The commands use paths relative to the source tree, so the shell changes there first; &&
        // keeps the game from running elsewhere if that fails.
        auto r = apptest::runCommand("cd '" BRASQUEL_TEST_DIR "/..' && " + c);
        EXPECT_EQ(r.exitCode, 0) << c << "\n" << r.output;
        EXPECT_EQ(r.output.find("error"), std::string::npos) << c << "\n" << r.output;
    }
}

// The two actions at second 1 must keep the order they were written in, so the sort has to be
// stable: the indices come out as 1, 2, 0. The index is kept because error messages name an action
// by its place in the file, not by its turn.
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
    // The swipe's "duration".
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

namespace {

// A shipped map named by its file path plays as the same map by its resource path: its objects'
// templates are found under the assets (they were refused as "not inside the assets folder").
TEST_F(RunnerRun, AShippedMapNamedByItsFilePathPlaysWithItsTemplates) {
    const std::string file = BRASQUEL_ASSETS_DIR "/levels/w1_bridge.tmj";
    // The dummy audio driver keeps a machine without a sound device from affecting the run.
    auto r = apptest::runGame(common() + "--level-file '" + file + "' --max-seconds 1 --report '" + out("r.json") + "'",
                              "SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("not inside the assets folder"), std::string::npos) << r.output;
    auto j = apptest::readJson(out("r.json"));
    EXPECT_EQ(j["scene"], "MainGame");
    // A count above 0 is needed besides the exit code: it shows that the pins were really built,
    // not merely that no error was raised.
    EXPECT_GT(j["level"]["keyPins"].get<int>(), 0) << "the level's pins came from their templates";
}

}  // namespace
