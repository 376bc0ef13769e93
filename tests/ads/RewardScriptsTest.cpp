#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "../adservice/ServiceProcess.h"
#include "../app/RunProcess.h"
#include "../platform/TestEngine.h"

namespace {

// The game as a player runs it, its plan from the real ad service program: level 1 played to the
// win, then what the script does. What the store, the report and the trace (the ads that came up and
// went, the networks asked) then hold is what counts.
struct Played {
    apptest::RunResult run;
    nlohmann::json report;
    std::vector<nlohmann::json> trace;

    // The trace's events of a kind whose fields hold `fields`.
    std::vector<nlohmann::json> events(const std::string& kind, const nlohmann::json& fields = nlohmann::json::object()) const {
        std::vector<nlohmann::json> found;
        for (const auto& e : trace) {
            if (e["event"] != kind) continue;
            bool all = true;
            for (const auto& [k, v] : fields.items()) all = all && e.contains(k) && e[k] == v;
            if (all) found.push_back(e);
        }
        return found;
    }
};

Played play(const std::string& script, const std::string& adArgs, const std::string& extra = "--max-seconds 16") {
    enginetest::TempDir dir;
    std::string report = (dir.path / "report.json").string();
    std::string trace = (dir.path / "trace.jsonl").string();
    Played p;
    p.run = apptest::runGame("--headless --scene MainGame --seed 1 " + adArgs + " --data-dir '" + dir.path.string() +
                                 "' --script '" + std::string(BRASQUEL_TEST_DIR) + "/ads/scripts/" + script +
                                 "' " + extra + " --report '" + report + "' --trace '" + trace + "'",
                             "SDL_AUDIODRIVER=dummy");
    p.report = apptest::readJson(report);
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object()) p.trace.push_back(j);
    }
    return p;
}

std::string serviceArgs(const adservicetest::ServiceProcess& s) {
    return "--ad-service " + s.url() + " --ad-ca '" + s.ca() + "'";
}

// A port of this machine that nothing listens on: taken from the system, then let go.
int freePort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}

int plansAsked(const adservicetest::ServiceProcess& s) {
    int n = 0;
    const nlohmann::json seen = s.control();
    for (const auto& r : seen["requests"]) n += r["path"] == "/get_app_cliente";
    return n;
}

// The triple reward: 300 for the win, 1,200 only for a video watched to its end.
TEST(RewardScripts, TheTripleRewardPaysOnlyAVideoWatchedToTheEnd) {
    struct Case {
        const char* script;
        bool inGameService;  // the demo service inside the game, as scripts/play runs it
        int coins;
        const char* level;  // the caption the player sees at the end
    };
    const Case cases[] = {
        {"triple_reward_watched.json", false, 1200, "LEVEL 2"},
        {"triple_reward_closed.json", false, 300, "LEVEL 1"},
        {"triple_reward_watched.json", true, 1200, "LEVEL 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.script) + (c.inGameService ? " with the demo service in the game" : ""));
        adservicetest::ServiceProcess service;
        ASSERT_TRUE(service.started());
        Played p = play(c.script, c.inGameService ? "--ad-service demo" : serviceArgs(service));
        ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
        ASSERT_TRUE(p.report.is_object()) << p.run.output;
        EXPECT_EQ(p.report["store"]["com.morvanegames.brasquel.coin"], c.coins);
        EXPECT_EQ(p.report["level"]["caption"], c.level);
        EXPECT_EQ(p.events("ad_plan", {{"installed", true}}).size(), 1u);
        auto videos = p.events("ad_closed", {{"format", "rewarded"}});
        ASSERT_EQ(videos.size(), 1u);
        EXPECT_EQ(videos[0]["completed"], c.coins == 1200);
        EXPECT_EQ(plansAsked(service), c.inGameService ? 0 : 1) << "the plan is asked for once per run";
    }
}

// With the service down the level plays to its end as without ads: no plan, no video offered, the
// win paid, the run ended by the end panel and not by the time limit.
TEST(RewardScripts, WithTheServiceDownALevelPlaysToItsEndWithoutAds) {
    int port = freePort();
    ASSERT_GT(port, 0);
    Played p = play("win.json", "--ad-service https://127.0.0.1:" + std::to_string(port),
                    "--until END --max-seconds 60");
    ASSERT_EQ(p.run.exitCode, 0) << p.run.output;
    ASSERT_TRUE(p.report.is_object()) << p.run.output;
    EXPECT_EQ(p.report["level"]["outcome"], "WIN");
    EXPECT_LT(p.report["time"].get<double>(), 60.0) << "the end panel ended the run";
    EXPECT_EQ(p.report["store"]["com.morvanegames.brasquel.coin"], 300);
    EXPECT_EQ(p.events("ad_plan", {{"installed", false}}).size(), 1u);
    EXPECT_TRUE(p.events("ad_shown").empty()) << "no ad is shown";
    EXPECT_TRUE(p.events("ad_answer").empty()) << "no network is asked";
}

// The service's switches say "AdMob has no fill, Velora errors": no video is ever loaded, so the
// triple reward is not offered and nothing is paid, and the next level's interstitial walks the
// whole waterfall without showing anything.
TEST(RewardScripts, NoFillAndErrorsMoveTheWaterfallAndOfferNoVideo) {
    adservicetest::ServiceProcess service;
    ASSERT_TRUE(service.started());
    auto set = service.control(R"({"demo": {"Admob": {"fill": false}, "Velora": {"error": 3}}})");
    ASSERT_TRUE(set.is_object());

    Played offer = play("triple_reward_watched.json", serviceArgs(service));
    EXPECT_EQ(offer.run.exitCode, 2) << "the button the script presses is not there";
    EXPECT_NE(offer.run.output.find("no active object named \"btnx3Coin\""), std::string::npos) << offer.run.output;
    EXPECT_EQ(offer.report["store"]["com.morvanegames.brasquel.coin"], 300);
    EXPECT_FALSE(offer.events("ad_answer", {{"network", "Admob"}, {"format", "rewarded"}, {"filled", false}}).empty())
        << "AdMob was asked and had none";
    EXPECT_FALSE(offer.events("ad_answer", {{"network", "Velora"}, {"format", "rewarded"}, {"error", 3}}).empty())
        << "Velora was asked and failed";
    EXPECT_TRUE(offer.events("ad_answer", {{"filled", true}}).empty());
    EXPECT_TRUE(offer.events("ad_shown").empty());

    Played next = play("win_then_next_level.json", serviceArgs(service));
    ASSERT_EQ(next.run.exitCode, 0) << next.run.output;
    EXPECT_EQ(next.report["level"]["caption"], "LEVEL 2");
    EXPECT_EQ(next.report["store"]["com.morvanegames.brasquel.coin"], 300);
    std::vector<std::string> steps;
    for (const auto& e : next.events("ad_waterfall", {{"kind", "inter"}, {"placement", 0}}))
        steps.push_back(e["network"].get<std::string>() + ": " + e["result"].get<std::string>());
    EXPECT_EQ(steps, (std::vector<std::string>{"Admob: asked", "Velora: asked", "Nuestra: no adapter"}))
        << "the next level's interstitial";
    EXPECT_TRUE(next.events("ad_shown").empty());
    EXPECT_EQ(plansAsked(service), 2);
}

}  // namespace
