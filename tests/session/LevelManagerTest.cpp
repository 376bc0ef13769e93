/*
 * Checks what a LevelManager loads and shows for a stored level index, and that a LevelPool
 * empties itself, each in a headless engine on a temporary directory. In the parameterised test
 * the index goes into the settings and the backgrounds into an inactive manager; activating it
 * starts the load, and the results are then read from its fields and the backgrounds.
 */
#include <gtest/gtest.h>

#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "session/LevelManager.h"
#include "session/LevelPool.h"
#include "play/Utils.h"

using namespace engine;

namespace {

struct BackgroundCase {
    int stored;              // highest level index reached
    const char* root;        // the level's root, or "" when no level exists at the path
    // With 0 the test expects all four backgrounds to stay active, as they were created.
    int shownBackground;     // 1..4, 0: none chosen
};

class ByPath : public ::testing::TestWithParam<BackgroundCase> {
protected:
    enginetest::TempDir dir;
    Engine engine{enginetest::headlessConfig(dir.path, BRASQUEL_TEST_DIR "/session/fixtures")};
    // Runs before the fixture's members are destroyed, so the engine still exists during Detach.
    void TearDown() override { Utils::Detach(); }
};

TEST_P(ByPath, LoadsLevelOfTheHighestIndexAndShowsOnlyItsWorldsBackground) {
    app::registerGame(engine, nullptr);
    engine.settings().SetInt(Utils::Keys::realIndexLevelPlay, GetParam().stored);
    GameObject* bgs[4];
    for (int i = 0; i < 4; ++i) bgs[i] = &engine.CreateObject("bg" + std::to_string(i + 1));
    GameObject& holder = engine.CreateObject("LevelManager");
    holder.setActive(false);  // fields first, then Awake loads
    auto& lm = holder.AddComponent<LevelManager>();
    lm.bg1 = bgs[0];
    lm.bg2 = bgs[1];
    lm.bg3 = bgs[2];
    lm.bg4 = bgs[3];
    holder.setActive(true);
    EXPECT_EQ(lm.currentLevel, GetParam().stored);
    if (*GetParam().root) {
        ASSERT_NE(lm.currentLevelObj, nullptr);
        EXPECT_EQ(lm.currentLevelObj->name, GetParam().root);
    } else {
        EXPECT_EQ(lm.currentLevelObj, nullptr);
    }
    // For stored index 37 the expected background is 2, so only i == 1 must be active; for index 5
    // the first comparison holds for every i.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bgs[i]->activeSelf(), GetParam().shownBackground == 0 || GetParam().shownBackground == i + 1)
            << "bg" << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Cases, ByPath,
                         ::testing::Values(BackgroundCase{37, "Level 37", 2}, BackgroundCase{109, "Level 109", 4},
                                           BackgroundCase{5, "", 0}),
                         [](const ::testing::TestParamInfo<BackgroundCase>& i) {
                             return "Stored" + std::to_string(i.param.stored);
                         });

TEST(LevelPoolTest, CleaningDestroysEveryPooledObject) {
    enginetest::TempDir dir;
    Engine engine{enginetest::headlessConfig(dir.path)};
    auto& pool = engine.CreateObject("pool").AddComponent<LevelPool>();
    EXPECT_EQ(LevelPool::_instance(), &pool);
    pool.AddObject(engine.CreateObject("a"));
    pool.AddObject(engine.CreateObject("b"));
    pool.CleanAlllObjects();
    // One frame passes before the lookups by name, so the objects need not vanish within the
    // cleaning call itself.
    engine.Frame();
    EXPECT_TRUE(pool.pooledObjects.empty());
    EXPECT_EQ(engine.Find("a"), nullptr);
    EXPECT_EQ(engine.Find("b"), nullptr);
}

}  // namespace
