/*
 * Tests the ad service program from outside: first as short runs that bad arguments must end with
 * a message, then as a live server whose placement plan is fetched through a headless engine.
 */
#include <gtest/gtest.h>

#include "../app/RunProcess.h"
#include "ServiceProcess.h"
#include "ads/PlacementPlanFetch.h"

namespace {

// What the program says to a caller that asks it for something it will not do.
TEST(AdServiceProgram, RefusesWhatItCannotServe) {
    enginetest::TempDir certs;
    std::string exe = std::string("'") + BRASQUEL_ADSERVICE_EXE + "' --cert-dir '" + certs.path.string() + "' ";
    struct Case {
        const char* args;
        // 1 goes with well-formed values that cannot be served, such as an outside address or an
        // unreadable folder; 2 goes with arguments that are wrong in themselves.
        int exitCode;
        const char* says;
    } cases[] = {
        {"--host 0.0.0.0", 1, "only listens on this machine"},
        {"--host 192.168.1.5", 1, "only listens on this machine"},
        {"--data /no/such/folder", 1, "cannot read /no/such/folder/plan.json"},
        {"--fault sometimes", 2, "\"fault\" is none, status"},
        {"--fault status --status 200", 2, "400 to 599"},
        {"--fault redirect", 2, "needs a \"location\""},
        {"--delay -1", 2, "0 to 600 seconds"},
        {"--port 70000", 2, "--port takes 0 to 65535"},
        {"--demo '[1]'", 2, "--demo takes a JSON object"},
        {"--port", 2, "--port needs a value"},
        {"--verbose", 2, "unknown argument"},
    };
    for (auto& c : cases) {
        auto run = apptest::runCommand(exe + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
    }
}

TEST(AdServiceProgram, FaultOfOnePathLeavesTheOthersAlone) {
    // Garbage is confined to /get_campanas_cliente, so the fetch below must still produce a plan.
    adservicetest::ServiceProcess service({"--fault", "garbage", "--fault-path", "/get_campanas_cliente"});
    ASSERT_TRUE(service.started());
    enginetest::TempDir dir;
    engine::Engine e(enginetest::headlessConfig(dir.path));
    ads::AdServiceSettings settings;
    settings.url = service.url();
    settings.caFile = service.ca();
    // Kept apart from plan because the callback may deliver an empty optional: waiting on plan
    // alone would turn a failed fetch into a full minute's wait.
    bool answered = false;
    std::optional<ads::PlacementPlan> plan;
    ::testing::internal::CaptureStderr();
    ads::fetchPlacementPlan(e, settings, {1, "1", {1, 2, 1, 1}}, [&](std::optional<ads::PlacementPlan> p) {
        answered = true;
        plan = std::move(p);
    });
    // The answer is awaited by running frames, with a limit so that a lost one fails the test
    // instead of hanging it.
    auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!answered && std::chrono::steady_clock::now() < guard) e.Frame();
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(plan) << log;
}

}  // namespace
