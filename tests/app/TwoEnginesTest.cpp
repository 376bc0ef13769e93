#include <gtest/gtest.h>

#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "session/GameManager.h"
#include "session/MapLevelManager.h"
#include "play/Utils.h"

using namespace engine;

namespace {

// Two games in one process, as a tool that plays many levels side by side would run them: each
// engine has its own level session, level and progress, and winning in one changes nothing in the other.
TEST(TwoEngines, EachPlaysItsOwnLevelOnItsOwnProgress) {
    enginetest::TempDir d1, d2;
    Engine one{enginetest::headlessConfig(d1.path, BRASQUEL_ASSETS_DIR)};
    Engine two{enginetest::headlessConfig(d2.path, BRASQUEL_ASSETS_DIR)};
    two.settings().SetInt(Utils::Keys::level, 2);  // the second player is at level 3
    two.settings().Save();
    for (Engine* e : {&one, &two}) {
        app::registerGame(*e, nullptr);
        ASSERT_TRUE(e->StartScene("MainGame"));
        e->Frame();
    }
    auto both = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
            one.Frame();
            two.Frame();
        }
    };
    both(1.0);

    one.MakeCurrent();
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->mapLevel, nullptr);
    EXPECT_EQ(first->mapLevel->gameObject().name, "w1_first_chest");  // level 1 of the list
    EXPECT_EQ(Utils::state().LEVEL_INDEX, 0);
    two.MakeCurrent();
    GameManager* second = GameManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    ASSERT_NE(second->mapLevel, nullptr);
    EXPECT_EQ(second->mapLevel->gameObject().name, "w1_key_door");  // level 3
    EXPECT_EQ(Utils::state().LEVEL_INDEX, 2);

    one.MakeCurrent();
    first->ShowWinPanel();
    both(1.0);
    EXPECT_EQ(one.settings().GetInt(Utils::Keys::coin), 300);
    EXPECT_EQ(one.settings().GetInt(Utils::Keys::level), 1);
    EXPECT_EQ(two.settings().GetInt(Utils::Keys::coin, 0), 0) << "the other game was paid nothing";
    EXPECT_EQ(two.settings().GetInt(Utils::Keys::level), 2);
    two.MakeCurrent();
    EXPECT_EQ(Utils::state().currentCoin, 0);
    EXPECT_FALSE(second->gameState.over());
}

}  // namespace
