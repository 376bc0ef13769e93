#include <gtest/gtest.h>

#include <chrono>

#include "ServiceProcess.h"
#include "platform/Engine.h"
#include "platform/WebClient.h"

namespace {

// Redirects within the service are followed; one to another host name, even of this machine, is
// not when the request keeps to its host.
TEST(AdServiceRedirects, FollowedOnTheSameHostOnly) {
    adservicetest::ServiceProcess service;
    ASSERT_TRUE(service.started());
    enginetest::TempDir dir;
    engine::Engine e(enginetest::headlessConfig(dir.path));
    auto get = [&](bool sameHostOnly) {
        engine::WebRequest r;
        r.url = service.url() + "/old";
        r.caFile = service.ca();
        r.sameHostRedirectsOnly = sameHostOnly;
        std::optional<engine::WebResponse> got;
        e.web().get(r, [&](const engine::WebResponse& w) { got = w; });
        auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!got && std::chrono::steady_clock::now() < guard) e.Frame();
        return got.value_or(engine::WebResponse{});
    };
    const std::string plan = "/get_app_cliente?id=1&version=1&user=admin";

    service.control(nlohmann::json{{"fault", "redirect"}, {"location", plan}, {"paths", {"/old"}}}.dump());
    engine::WebResponse within = get(true);
    EXPECT_TRUE(within.ok) << within.error;
    EXPECT_EQ(within.body.rfind("[{", 0), 0u);

    std::string elsewhere = "https://localhost:" + std::to_string(service.port()) + plan;
    service.control(nlohmann::json{{"fault", "redirect"}, {"location", elsewhere}, {"paths", {"/old"}}}.dump());
    engine::WebResponse refused = get(true);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("leaves the host asked"), std::string::npos) << refused.error;
    EXPECT_TRUE(get(false).ok);  // the same redirect, followed by a request that may change host
}

}  // namespace
