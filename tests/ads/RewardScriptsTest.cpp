#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../app/RunProcess.h"
#include "../platform/TestEngine.h"

namespace {

// The game as a player runs it with the demo ads: level 1 won, the triple-reward button pressed,
// the demo video watched to its end or closed early. What the store then holds is what counts.
struct Case {
    const char* script;
    int coins;
    const char* level;  // the caption the player sees at the end
};

TEST(RewardScripts, TheTripleRewardPaysOnlyAVideoWatchedToTheEnd) {
    const Case cases[] = {
        {"triple_reward_watched.json", 1200, "LEVEL 2"},
        {"triple_reward_closed.json", 300, "LEVEL 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        enginetest::TempDir dir;
        std::string report = (dir.path / "report.json").string();
        std::string script = std::string(BRASQUEL_TEST_DIR) + "/ads/scripts/" + c.script;
        auto r = apptest::runGame("--headless --scene MainGame --seed 1 --ads demo --data-dir '" + dir.path.string() + "' --script '" +
                                  script + "' --max-seconds 16 --report '" + report + "'",
                                  "SDL_AUDIODRIVER=dummy");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        auto j = apptest::readJson(report);
        ASSERT_TRUE(j.is_object()) << r.output;
        EXPECT_EQ(j["store"]["com.morvanegames.brasquel.coin"], c.coins);
        EXPECT_EQ(j["level"]["caption"], c.level);
    }
}

}  // namespace
