#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/TestEngine.h"
#include "RunProcess.h"

namespace {

const std::string kFixtures = BRASQUEL_TEST_DIR "/app/fixtures/";

class Solve : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::string out(const std::string& name) const { return (dir.path / name).string(); }

    // Solves a fixture map on two seeds; the summary, or null when the solve failed.
    nlohmann::json solve(const std::string& fixture, const std::string& more = {}) {
        last = apptest::runGame("--solve '" + kFixtures + fixture + "' --seeds 2 --jobs 2 --json '" +
                                out("summary.json") + "' " + more);
        if (last.exitCode != 0) return nullptr;
        return apptest::readJson(out("summary.json"));
    }
    apptest::RunResult last;
};

// The moves of a sequence as "Pin Lid, Pin Gate".
std::string names(const nlohmann::json& sequence) {
    std::string s;
    for (auto& m : sequence["moves"]) s += (s.empty() ? "" : ", ") + m["name"].get<std::string>();
    return s;
}

std::vector<nlohmann::json> allSequences(const nlohmann::json& summary) {
    std::vector<nlohmann::json> all;
    for (const char* list : {"winning", "losing", "seedDependent"})
        for (auto& q : summary[list]) all.push_back(q);
    return all;
}

// The gate flies up into the lid and bounces back unless the lid has gone first: of the two pins'
// orders only "lid, then gate" wins, by the chest; the gate first leaves the hero waiting.
TEST_F(Solve, OfTwoPinsExactlyOneOrderWinsAndTheSummarySaysWhy) {
    auto summary = solve("solver_order.tmj");
    ASSERT_TRUE(summary.is_object()) << last.output;
    EXPECT_EQ(summary["quest"], "OPEN_CHEST");
    EXPECT_EQ(summary["pins"], 2);
    EXPECT_EQ(summary["dependsOnSeed"], false);
    EXPECT_TRUE(summary["seedDependent"].empty());

    std::set<std::string> winningOrders;
    for (auto& q : summary["winning"]) {
        EXPECT_EQ(q["cause"], "chest") << q["sequence"];
        for (auto& s : q["seeds"]) EXPECT_EQ(s["outcome"], "WIN") << q["sequence"];
        // The lid goes before the last pull of the gate; a gate pulled first has bounced back.
        std::string order = names(q);
        EXPECT_TRUE(order == "Pin Lid, Pin Gate" || order == "Pin Gate, Pin Lid, Pin Gate") << order;
        winningOrders.insert(order);
    }
    EXPECT_TRUE(winningOrders.count("Pin Lid, Pin Gate")) << last.output;
    std::set<std::string> losingTwoMoves;
    for (auto& q : summary["losing"]) {
        if (q["moves"].size() == 2) losingTwoMoves.insert(names(q));
        EXPECT_EQ(q["cause"], "timeout") << q["sequence"];
    }
    EXPECT_TRUE(losingTwoMoves.count("Pin Gate, Pin Lid")) << last.output;
    EXPECT_FALSE(losingTwoMoves.count("Pin Lid, Pin Gate")) << last.output;

    // The text names every sequence once with its outcome and why.
    EXPECT_NE(last.output.find("WIN   tap \"Pin Lid\" at "), std::string::npos) << last.output;
    EXPECT_NE(last.output.find("(chest)"), std::string::npos) << last.output;
    EXPECT_NE(last.output.find("LOSE  (no move)  (timeout)"), std::string::npos) << last.output;
    double tried = summary["sequencesTried"].get<double>();
    EXPECT_DOUBLE_EQ(summary["winShare"].get<double>(), double(summary["winning"].size()) / tried);
}

// The shortest winning sequence written as a replay wins with the runner alone, on a seed the
// solve never tried.
TEST_F(Solve, TheShortestWinWrittenAsAReplayWinsWithTheRunnerAlone) {
    auto summary = solve("solver_order.tmj", "--write-replay '" + out("win.json") + "'");
    ASSERT_TRUE(summary.is_object()) << last.output;
    ASSERT_TRUE(summary["shortestWin"].is_object());
    EXPECT_EQ(names(summary["shortestWin"]), "Pin Lid, Pin Gate");
    auto replay = apptest::readJson(out("win.json"));
    ASSERT_TRUE(replay.is_object());
    EXPECT_EQ(replay["expect"], "WIN");
    EXPECT_EQ(replay["actions"].size(), 2u);
    auto r = apptest::runGame("--headless --seed 77 --data-dir '" + out("data") + "' --script '" + out("win.json") +
                              "' --until END --report '" + out("report.json") + "'");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto level = apptest::readJson(out("report.json"))["level"];
    EXPECT_EQ(level["outcome"], "WIN");
    EXPECT_EQ(level["cause"], "chest");
}

// The chest stands behind a wall the hero cannot pass and a stone hangs over him: nothing wins,
// the stone's pin loses by the stone, and no replay can be written.
TEST_F(Solve, ALevelNoSequenceWinsSaysSoAndWritesNoReplay) {
    auto summary = solve("solver_unwinnable.tmj", "--write-replay '" + out("win.json") + "'");
    EXPECT_EQ(last.exitCode, 1) << last.output;
    EXPECT_NE(last.output.find("no sequence wins"), std::string::npos) << last.output;
    EXPECT_FALSE(std::filesystem::exists(out("win.json")));
    summary = apptest::readJson(out("summary.json"));
    ASSERT_TRUE(summary.is_object()) << last.output;
    EXPECT_TRUE(summary["winning"].empty());
    EXPECT_EQ(summary["winShare"], 0.0);
    EXPECT_TRUE(summary["shortestWin"].is_null());
    bool stonePin = false;
    for (auto& q : summary["losing"]) {
        std::string cause = q["cause"];
        EXPECT_TRUE(cause == "timeout" || cause == "stone") << q["sequence"] << ": " << cause;
        if (names(q) == "Pin Stone") {
            stonePin = true;
            EXPECT_EQ(cause, "stone");
        }
    }
    EXPECT_TRUE(stonePin) << last.output;
}

// A sequence whose level was decided (on every seed) is never extended by a move after that moment,
// and every sequence tried is played once per seed.
TEST_F(Solve, APrefixThatEndedTheLevelIsNotExtended) {
    auto summary = solve("solver_unwinnable.tmj");
    ASSERT_TRUE(summary.is_object()) << last.output;
    auto all = allSequences(summary);
    ASSERT_EQ(all.size(), summary["sequencesTried"].get<std::size_t>());
    EXPECT_EQ(summary["plays"].get<std::size_t>(), all.size() * 2);
    EXPECT_GE(summary["pruned"].get<int>(), 1);
    bool someEnded = false;
    for (auto& prefix : all) {
        double ended = 0;
        bool decided = true;
        for (auto& s : prefix["seeds"]) {
            if (!s["end"].is_number()) decided = false;
            else ended = std::max(ended, s["end"].get<double>());
        }
        if (!decided || prefix["moves"].empty()) continue;
        someEnded = true;
        for (auto& longer : all) {
            auto& moves = longer["moves"];
            if (moves.size() <= prefix["moves"].size()) continue;
            bool extends = std::equal(prefix["moves"].begin(), prefix["moves"].end(), moves.begin());
            if (!extends) continue;
            EXPECT_LT(moves[prefix["moves"].size()]["at"].get<double>(), ended)
                << longer["sequence"] << " extends " << prefix["sequence"] << ", decided at " << ended;
        }
    }
    EXPECT_TRUE(someEnded) << "the fixture has a move that ends the level";
    // The stone kills the hero before the level comes to rest: no move follows it after the long wait.
    for (auto& q : all) {
        if (names(q) != "Pin Stone, Pin Gate") continue;
        EXPECT_LT(q["moves"][1]["at"].get<double>() - q["moves"][0]["at"].get<double>(), 0.5) << q["sequence"];
    }
}

// The moves come from the level itself: a rope is cut by a swipe across it, a free pin is tapped to
// its other position and back, and a pin that bounced off another can be pulled again.
TEST(SolveMoves, EveryKindOfMoveIsFoundInTheLevel) {
    enginetest::TempDir dir;
    struct Case {
        std::string map, sequence, outcome, cause;
    } cases[] = {
        {"mechanics/fixtures/levels/hazard_rope.tmj", "cut \"Rope\"", "WIN", "chest"},
        {"mechanics/fixtures/levels/pins_free.tmj", "tap \"Pin Free\", tap \"Pin Free\"", "LOSE", "timeout"},
        {"mechanics/fixtures/levels/pins_collide.tmj", "tap \"Pin Left\", tap \"Pin Left\"", "LOSE", "timeout"},
        {"mechanics/fixtures/levels/hazard_saw.tmj", "tap \"Pin Right\"", "LOSE", "saw"},
    };
    for (auto& c : cases) {
        std::string summaryFile = (dir.path / "summary.json").string();
        auto r = apptest::runGame("--solve '" BRASQUEL_TEST_DIR "/" + c.map + "' --seeds 1 --jobs 2 --json '" +
                                  summaryFile + "'");
        ASSERT_EQ(r.exitCode, 0) << c.map << "\n" << r.output;
        auto summary = apptest::readJson(summaryFile);
        bool found = false;
        for (auto& q : allSequences(summary)) {
            std::string labels;
            for (auto& m : q["moves"])
                labels += (labels.empty() ? "" : ", ") + m["move"].get<std::string>() + " \"" +
                          m["name"].get<std::string>() + "\"";
            if (labels != c.sequence) continue;
            found = true;
            EXPECT_EQ(q["outcome"], c.outcome) << c.map << ": " << labels;
            EXPECT_EQ(q["cause"], c.cause) << c.map << ": " << labels;
            if (c.cause == "timeout") continue;
            // Each move carries its action as a replay writes it: played back alone, the moves end the same.
            nlohmann::json replay = {{"level", BRASQUEL_TEST_DIR "/" + c.map}, {"expect", c.outcome},
                                     {"actions", nlohmann::json::array()}};
            for (auto& m : q["moves"]) replay["actions"].push_back(m["action"]);
            std::string replayFile = (dir.path / "replay.json").string(), report = (dir.path / "report.json").string();
            std::ofstream(replayFile) << replay.dump();
            auto played = apptest::runGame("--headless --seed 1 --data-dir '" + (dir.path / "data").string() +
                                           "' --script '" + replayFile + "' --until END --report '" + report + "'");
            ASSERT_EQ(played.exitCode, 0) << c.map << ": " << replay.dump() << "\n" << played.output;
            EXPECT_EQ(apptest::readJson(report)["level"]["outcome"], c.outcome) << c.map << ": " << replay.dump();
        }
        EXPECT_TRUE(found) << c.map << ": no sequence " << c.sequence << "\n" << r.output;
    }
}

// Bad input ends the solve at once with one line and the runner's exit codes.
TEST(SolveInput, BadInputIsOneLineAndTheRunnersExitCode) {
    enginetest::TempDir dir;
    std::string broken = BRASQUEL_TEST_DIR "/session/fixtures/broken/levels/broken.tmj";
    struct Case {
        std::string args;
        int code;
        std::string says;
    } cases[] = {
        {"--solve 999", 2, "--solve 999: no such level"},
        {"--solve 0", 2, "--solve takes a level number"},
        {"--solve '" + (dir.path / "none.tmj").string() + "'", 2, "no level map"},
        {"--solve '" + broken + "' --seeds 2", 1, "unknown type \"NoSuchThing\""},
        {"--solve 200 --level-file '" + broken + "'", 2, "no such level, the game has levels 1 to 144"},
        {"--solve 1 --seeds 0", 2, "--seeds takes a whole number from 1 to 100"},
        {"--solve 1 --jobs many", 2, "--jobs takes a whole number"},
        {"--seeds 3", 2, "go with --solve"},
        {"--solve 1 --script x.json", 2, "--solve plays the level itself"},
        {"--solve '" + broken + "' --level-file '" + broken + "'", 2, "--level-file goes with a level number"},
    };
    for (auto& c : cases) {
        auto r = apptest::runGame(c.args);
        EXPECT_EQ(r.exitCode, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args << "\n" << r.output;
    }
}

// The report's level names what decided it, where the level was decided: the committed losing
// replays end by the hazard they show.
TEST(SolveCause, TheReportNamesWhatEndedTheLevel) {
    enginetest::TempDir dir;
    struct Case {
        std::string replay, outcome, cause;
    } cases[] = {
        {"characters/replays/hero_chest_lose.json", "LOSE", "stone"},
        {"characters/replays/hero_lava_lose.json", "LOSE", "lava"},
        {"characters/replays/hero_gas_lose.json", "LOSE", "gas"},
        {"characters/replays/enemy_melee_lose.json", "LOSE", "enemy"},
        {"characters/replays/hostage_rescue_lose.json", "LOSE", "hostage"},
        {"mechanics/replays/hazard_chest.json", "LOSE", "chest destroyed"},
        {"mechanics/replays/hazard_gems.json", "LOSE", "gems burned"},
        {"mechanics/replays/hazard_saw.json", "LOSE", "saw"},
        {"characters/replays/hero_chest_win.json", "WIN", "chest"},
        {"characters/replays/hero_collect_win.json", "WIN", "gems"},
        {"characters/replays/enemy_kill_win.json", "WIN", "enemies killed"},
    };
    for (auto& c : cases) {
        std::string report = (dir.path / "report.json").string();
        auto r = apptest::runGame("--headless --seed 1 --data-dir '" + (dir.path / "data").string() + "' --script '" +
                                  BRASQUEL_TEST_DIR "/" + c.replay + "' --until END --max-seconds 60 --report '" +
                                  report + "'");
        ASSERT_EQ(r.exitCode, 0) << c.replay << "\n" << r.output;
        auto level = apptest::readJson(report)["level"];
        EXPECT_EQ(level["outcome"], c.outcome) << c.replay;
        EXPECT_EQ(level["cause"], c.cause) << c.replay;
    }
}

}  // namespace
