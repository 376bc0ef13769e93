/*
 * Asks for placement plans from a separate service program, and from the service that runs inside
 * the game, and checks the plan, the log line and the frames that ran meanwhile. fetch builds a
 * fresh headless engine for each request, runs its frames until the callback comes and returns
 * what it saw as a Fetched. settingsFor points the request at a ServiceProcess, which has to stay
 * up until fetch returns unless the test stops it on purpose. Addresses that are refused outright
 * are answered inside the call, before the first frame.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <functional>
#include <set>

#include "../platform/TestEngine.h"
#include "ServiceProcess.h"
#include "ads/AdServiceRequests.h"
#include "ads/PlacementPlanFetch.h"
#include "app/DemoAdService.h"
#include "platform/Engine.h"
#include "platform/WebClient.h"

namespace {

using adservicetest::ServiceProcess;

// The four counts add up to 5, the number of placements the served plan is expected to hold.
const ads::PlanRequest kRequest{1, "1", ads::PlacementCounts{1, 2, 1, 1}};

// One plan request made by a headless engine, its frames run until the answer comes.
struct Fetched {
    // Set by the callback with or without a plan, so a failed request can be told from one that
    // never answered.
    bool answered = false;
    // True when the callback ran inside fetchPlacementPlan itself, before any frame.
    bool answeredAtOnce = false;
    std::optional<ads::PlacementPlan> plan;
    int framesBefore = 0;  // frames that ran while the answer was still out
    std::string log;

    // Counts the prefix whatever number follows it. Moving one character on after each find keeps
    // the same line from being counted twice.
    int planLines() const {
        int n = 0;
        for (std::size_t at = 0; (at = log.find("aaa PlacementPlan", at)) != std::string::npos; ++at) ++n;
        return n;
    }
};

// whileWaiting runs when 50 frames have passed without an answer. It has to bear a second call: if
// the answer comes on the very next frame, the count still stands at 50.
Fetched fetch(const ads::AdServiceSettings& settings, const ads::PlanRequest& request = kRequest,
              std::function<void()> whileWaiting = {}) {
    enginetest::TempDir dir;
    engine::Engine e(enginetest::headlessConfig(dir.path));
    Fetched f;
    ::testing::internal::CaptureStderr();
    ads::fetchPlacementPlan(e, settings, request, [&](std::optional<ads::PlacementPlan> p) {
        f.answered = true;
        f.plan = std::move(p);
    });
    // Read before the loop, since any later answer comes out of a frame.
    f.answeredAtOnce = f.answered;
    // Not a time limit of the test: only a guard so a broken client cannot hang the suite.
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!f.answered && std::chrono::steady_clock::now() < guard) {
        e.Frame();
        if (!f.answered) ++f.framesBefore;
        if (whileWaiting && f.framesBefore == 50) whileWaiting();
    }
    // Ends the capture begun above. A return between the two would leave stderr captured for the
    // tests that follow.
    f.log = ::testing::internal::GetCapturedStderr();
    return f;
}

// The service's certificate is checked against its own authority file. The 10-second limit is well
// under the 60-second guard in fetch, so a slow service ends in the client's own timeout.
ads::AdServiceSettings settingsFor(const ServiceProcess& s) {
    ads::AdServiceSettings settings;
    settings.url = s.url();
    settings.caFile = s.ca();
    settings.timeoutSeconds = 10.0;
    return settings;
}

TEST(PlanFromTheAdService, ServedPlanIsReadWithItsDemoSettings) {
    ServiceProcess service;
    ASSERT_TRUE(service.started());
    Fetched f = fetch(settingsFor(service));
    ASSERT_TRUE(f.answered);
    ASSERT_TRUE(f.plan) << f.log;
    EXPECT_EQ(f.plan->placements.size(), 5u);
    EXPECT_EQ(f.plan->categories, (std::vector<std::string>{"puzzle", "casual"}));
    EXPECT_TRUE(f.plan->demoNetwork("Admob"));
    EXPECT_EQ(f.planLines(), 1);
    EXPECT_NE(f.log.find("aaa PlacementPlan-52: plan read: 5 placements"), std::string::npos) << f.log;
    EXPECT_EQ(service.stop(), 0);
}

// Each fault of the service leaves the game with no plan, one log line saying why, and frames
// that kept coming while it waited.
TEST(PlanFromTheAdService, FaultsLeaveTheDefaultsWithOneLogLine) {
    struct Case {
        const char* what;
        std::vector<std::string> args;
        // A piece of text the log must contain, so each fault is told apart by its cause and not
        // just by the missing plan.
        const char* reason;
        // The slow reply sets 0.5 against a delay of 5, so the client gives up long before the
        // service answers.
        double timeout = 10.0;
        bool withCa = true;
    } cases[] = {
        {"slow reply", {"--delay", "5"}, "timed out", 0.5},
        {"HTTP error", {"--fault", "status", "--status", "503"}, "HTTP status 503"},
        {"empty body", {"--fault", "empty"}, "the reply is empty"},
        {"garbage body", {"--fault", "garbage"}, "not a JSON object"},
        {"truncated body", {"--fault", "truncated"}, "closed"},
        {"huge body", {"--fault", "huge"}, "larger than"},
        {"dropped connection", {"--fault", "drop"}, "closed"},
        {"wrong certificate", {"--fault", "wrong-certificate"}, "certificate"},
        {"no authority given for its certificate", {}, "certificate", 10.0, false},
        {"redirect to another host", {"--fault", "redirect", "--location", "https://127.0.0.2:1/get_app_cliente"},
         "leaves the host asked"},
        {"unknown app", {"--fault", "status", "--status", "404"}, "HTTP status 404"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ServiceProcess service(c.args);
        ASSERT_TRUE(service.started());
        auto settings = settingsFor(service);
        settings.timeoutSeconds = c.timeout;
        // Without the authority file the service's certificate cannot be verified, so a healthy
        // service fails as well.
        if (!c.withCa) settings.caFile.clear();
        Fetched f = fetch(settings);
        ASSERT_TRUE(f.answered);
        EXPECT_FALSE(f.plan);
        // Failures too arrive through a frame and never from inside the call.
        EXPECT_FALSE(f.answeredAtOnce);
        EXPECT_EQ(f.planLines(), 1) << f.log;
        EXPECT_NE(f.log.find(c.reason), std::string::npos) << f.log;
        EXPECT_NE(f.log.find("the default placements stay"), std::string::npos) << f.log;
        EXPECT_GE(f.framesBefore, 1);
    }
}

TEST(PlanFromTheAdService, AFrameNeverWaitsForTheNetwork) {
    // A delay of 2 leaves time for many frames yet stays under the limit of 10, so the plan still
    // arrives.
    ServiceProcess service({"--delay", "2"});
    ASSERT_TRUE(service.started());
    Fetched f = fetch(settingsFor(service));
    ASSERT_TRUE(f.plan) << f.log;
    // A frame that waited for the reply would have been the only one; the game went on drawing.
    EXPECT_GT(f.framesBefore, 100);
}

TEST(PlanFromTheAdService, ServiceKilledMidReplyLeavesTheDefaults) {
    // The long delay makes sure the reply is still out when the service is stopped after 50
    // frames.
    ServiceProcess service({"--delay", "30"});
    ASSERT_TRUE(service.started());
    Fetched f = fetch(settingsFor(service), kRequest, [&] { service.stop(); });
    ASSERT_TRUE(f.answered);
    EXPECT_FALSE(f.plan);
    EXPECT_EQ(f.planLines(), 1) << f.log;
}

// A service that takes the connection and never shakes hands is given up on at the connect limit,
// well before the whole request's.
TEST(PlanFromTheAdService, HandshakeThatNeverComesEndsAtTheConnectLimit) {
    // Nothing ever calls accept, but the system completes TCP connections for a listening socket
    // by itself. The client therefore connects and then waits for a TLS handshake that no one
    // answers.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    // The port was left at 0 for the system to choose, so it is read back here for the address.
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    ads::AdServiceSettings settings;
    settings.url = "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    settings.connectTimeoutSeconds = 0.3;
    // Longer than the 60-second guard in fetch: were the connect limit not kept, the loop would
    // end with no answer and the test would fail.
    settings.timeoutSeconds = 120.0;
    Fetched f = fetch(settings);
    // Closed only after the fetch; closing earlier would refuse the connection instead of leaving
    // it hanging.
    close(listener);
    ASSERT_TRUE(f.answered);
    EXPECT_FALSE(f.plan);
    EXPECT_EQ(f.planLines(), 1) << f.log;
    // This text sets the handshake's limit apart from a timeout of the whole request.
    EXPECT_NE(f.log.find("SSL connection timeout"), std::string::npos) << f.log;
}

TEST(PlanFromTheAdService, NoRequestWithoutAServiceOrToAnAddressInTheClear) {
    struct Case {
        const char* url;
        const char* reason;
    } cases[] = {
        {"none", "no ad service set"},
        {"", "no ad service set"},
        {"http://ads.brasquel.example", "plain http is only for this machine"},
        {"http://192.168.1.20:8080", "plain http is only for this machine"},
        {"ftp://127.0.0.1", "must begin with https://"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        ads::AdServiceSettings settings;
        settings.url = c.url;
        Fetched f = fetch(settings);
        // The address is judged before anything is sent, so the answer needs no frame. An address
        // on the local network is refused in the clear just like a public one.
        EXPECT_TRUE(f.answeredAtOnce);
        EXPECT_FALSE(f.plan);
        EXPECT_EQ(f.planLines(), 1) << f.log;
        EXPECT_NE(f.log.find(c.reason), std::string::npos) << f.log;
    }
}

TEST(PlanFromTheAdService, QueryValuesArriveAsWrittenAndAddNoParameters) {
    ServiceProcess service;
    ASSERT_TRUE(service.started());
    ads::PlanRequest request = kRequest;
    request.idApp = 42;
    // The space, the & and the = all have a meaning in a query. Sent unescaped, this value would
    // end at "1 0" and add a second user parameter.
    request.versionApp = "1 0&user=root=x";
    Fetched f = fetch(settingsFor(service), request);
    ASSERT_TRUE(f.plan) << f.log;
    nlohmann::json state = service.control();
    // Called without an argument, control reports the service's state. The one entry is the plan
    // request; asking for the state does not add to it.
    ASSERT_EQ(state["requests"].size(), 1u) << state.dump();
    nlohmann::json query = state["requests"][0]["query"];
    EXPECT_EQ(state["requests"][0]["path"], "/get_app_cliente");
    // Each parameter comes back as a list of its values, so a single "admin" under user shows that
    // no second one slipped in.
    EXPECT_EQ(query["version"], nlohmann::json({"1 0&user=root=x"}));
    EXPECT_EQ(query["user"], nlohmann::json({"admin"}));
    EXPECT_EQ(query["id"], nlohmann::json({"42"}));
    EXPECT_EQ(query.size(), 3u);
}

TEST(PlanFromTheAdService, ControlChangesFaultsAndDemoSettingsWhileItRuns) {
    ServiceProcess service;
    ASSERT_TRUE(service.started());
    // A plain fetch first, so the failures below come from the switches and not from the setup.
    ASSERT_TRUE(fetch(settingsFor(service)).plan);

    service.control(R"({"fault": "status", "status": 502})");
    Fetched failed = fetch(settingsFor(service));
    EXPECT_FALSE(failed.plan);
    EXPECT_NE(failed.log.find("HTTP status 502"), std::string::npos) << failed.log;

    // The fault has to be put back to none, or the 502 would go on hiding the new demo settings.
    service.control(R"({"fault": "none", "demo": {"Admob": {"fill": false}, "Velora": {"error": 3}}})");
    Fetched told = fetch(settingsFor(service));
    ASSERT_TRUE(told.plan) << told.log;
    // The fields are fill, latency and error. What the switches leave out takes its default:
    // Velora, given only an error of 3, still has fill true and latency 0.
    EXPECT_EQ(told.plan->demoNetwork("Admob"), (ads::DemoNetwork{false, 0.0, 0}));
    EXPECT_EQ(told.plan->demoNetwork("Velora"), (ads::DemoNetwork{true, 0.0, 3}));

    // An unknown fault name is answered with an error that names the key.
    nlohmann::json refused = service.control(R"({"fault": "sometimes"})");
    EXPECT_NE(refused.value("error", "").find("\"fault\" is"), std::string::npos) << refused.dump();
}

TEST(PlanFromTheAdService, DemoSettingsFromTheCommandLine) {
    ServiceProcess service({"--demo", R"({"Admob": {"fill": false, "latency": 2}})"});
    ASSERT_TRUE(service.started());
    Fetched f = fetch(settingsFor(service));
    ASSERT_TRUE(f.plan) << f.log;
    EXPECT_EQ(f.plan->demoNetwork("Admob"), (ads::DemoNetwork{false, 2.0, 0}));
    // A network not named on the command line has no entry at all, rather than one filled with
    // defaults.
    EXPECT_EQ(f.plan->demoNetwork("Velora"), std::nullopt);
}

// The service inside the game answers the plan, the campaigns and every creative they name.
TEST(DemoAdServiceInTheGame, ServesThePlanCampaignsAndCreatives) {
    enginetest::TempDir data;
    std::string error;
    auto service = app::startDemoAdService(BRASQUEL_ASSETS_DIR, data.path, error);
    ASSERT_TRUE(service) << error;
    ads::AdServiceSettings settings;
    settings.url = service->url();
    settings.caFile = service->caFile().string();
    Fetched f = fetch(settings);
    ASSERT_TRUE(f.plan) << f.log;
    // The categories are optional in a plan and are dereferenced below to build the campaigns
    // request.
    ASSERT_TRUE(f.plan->categories);

    enginetest::TempDir dir;
    engine::Engine e(enginetest::headlessConfig(dir.path));
    // Turns the callback request into a plain call by running frames until the response comes, for
    // 30 seconds at most. With no response by then it returns an empty one.
    auto get = [&](const std::string& url) {
        engine::WebRequest r;
        r.url = url;
        r.caFile = settings.caFile;
        std::optional<engine::WebResponse> got;
        e.web().get(r, [&](const engine::WebResponse& w) { got = w; });
        auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!got && std::chrono::steady_clock::now() < guard) e.Frame();
        return got.value_or(engine::WebResponse{});
    };
    engine::WebResponse campaigns =
        get(ads::adServiceUrl(settings.url, ads::campaignsRequestPath("AR", "es", *f.plan->categories, 1, "1")));
    ASSERT_TRUE(campaigns.ok) << campaigns.error;
    auto list = nlohmann::json::parse(campaigns.body, nullptr, false);
    // A body that does not parse gives a discarded value instead of an exception, and this check
    // catches it. The next one matters because an empty list would let the loop below pass without
    // testing anything.
    ASSERT_TRUE(list.is_array());
    ASSERT_FALSE(list.empty());
    std::set<std::string> kinds;
    for (auto& campaign : list)
        for (auto& creative : campaign["recursos"]) {
            SCOPED_TRACE(creative.dump());
            kinds.insert(creative["tipo"].get<std::string>());
            std::string url = creative["url"];
            // A prefix test: creatives must come from the same service as the plan, under its
            // creatives path.
            EXPECT_EQ(url.rfind(settings.url + "/creatives/", 0), 0u);
            engine::WebResponse picture = get(url);
            EXPECT_TRUE(picture.ok) << picture.error;
            EXPECT_NE(picture.body.find("<svg"), std::string::npos);
        }
    // An exact set: a missing kind fails, and so does an extra one.
    EXPECT_EQ(kinds, (std::set<std::string>{"Banner", "Interstitial", "Incentivado", "Nativo"}));
    // %2F stands for a slash and %2E for a dot, so these names decode to ../plan.json and
    // ../../ads/plan.json. Neither may lead out of the creatives folder.
    EXPECT_FALSE(get(settings.url + "/creatives/..%2Fplan.json").ok);
    EXPECT_FALSE(get(settings.url + "/creatives/%2E%2E%2F%2E%2E%2Fads%2Fplan.json").ok);
    // The path is kept before stop, which must remove the certificate file.
    std::filesystem::path ca = service->caFile();
    service->stop();
    EXPECT_FALSE(std::filesystem::exists(ca));
}

}  // namespace
