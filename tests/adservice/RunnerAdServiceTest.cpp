/*
 * Runs the game headless with different --ad-service values and judges each run from outside, by
 * its exit code and its printed output.
 */
#include <gtest/gtest.h>

#include "../app/RunProcess.h"
#include "../platform/TestEngine.h"

namespace {

// The runner refuses an ad service it must not talk to before anything starts.
TEST(RunnerAdService, RefusesAddressesInTheClearAndMissingCertificates) {
    enginetest::TempDir data;
    std::string common = "--headless --max-seconds 0.1 --data-dir '" + data.path.string() + "' ";
    auto clear = apptest::runGame(common + "--ad-service http://ads.brasquel.example");
    EXPECT_EQ(clear.exitCode, 2);
    EXPECT_NE(clear.output.find("plain http is only for this machine"), std::string::npos) << clear.output;
    // An https address on this machine cannot fall under the plain http rule tested above, so the
    // missing authority file is left as the reason for exit code 2.
    auto noCa = apptest::runGame(common + "--ad-service https://127.0.0.1:1 --ad-ca /no/such/ca.pem");
    EXPECT_EQ(noCa.exitCode, 2);
    EXPECT_NE(noCa.output.find("--ad-ca"), std::string::npos) << noCa.output;
}

TEST(RunnerAdService, DemoServiceInsideTheGameStartsAndStopsWithIt) {
    enginetest::TempDir data;
    auto run = apptest::runGame("--headless --max-seconds 0.2 --data-dir '" + data.path.string() +
                                "' --ad-service demo");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("demo ad service did not start"), std::string::npos) << run.output;
    // Its certificate authority goes with it.
    std::error_code ec;
    // is_empty gives false and sets ec when the folder does not exist, so the run must leave the
    // folder in place with nothing in it.
    EXPECT_TRUE(std::filesystem::is_empty(data.path / "adservice", ec)) << ec.message();
}

}  // namespace
