/*
 * Checks that app::registerGame fills a fresh engine's component registry, and that a name
 * registered twice throws std::logic_error instead of replacing the first entry. Each test builds
 * its own engine over a temporary data folder and the real assets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "play/Utils.h"

namespace {

class RegisterGame : public ::testing::Test {
protected:
    // Declared before the engine, so it is built first: the engine's configuration takes its path.
    enginetest::TempDir dir;
    std::unique_ptr<engine::Engine> engine =
        std::make_unique<engine::Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
    void TearDown() override {
        engine.reset();
    }
};

// Every folder registers its own components once, and all of them reach the templates.
TEST_F(RegisterGame, EachFolderRegistersItsComponentsOnce) {
    ASSERT_NO_THROW(app::registerGame(*engine, nullptr));
    for (const char* name : {"MapLevelManager", "Level", "LavaController", "StickBarrier", "PlayerManager", "EnemyRange",
                             "Hero", "Goblin", "EventPopupDone", "AnimatorSprites"})
        EXPECT_NE(engine->registry().find(name), nullptr) << name;
}

TEST_F(RegisterGame, ANameRegisteredTwiceStopsTheStartAndSaysWhich) {
    engine::ComponentRegistry& r = engine->registry();
    try {
        // The engine registers this name itself, before registerGame runs, so this first add is
        // already the second.
        r.add<engine::SpriteRenderer>("SpriteRenderer");
        FAIL() << "a second SpriteRenderer was taken";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "the component \"SpriteRenderer\" is registered twice");
    }
    app::registerGame(*engine, nullptr);
    // The first call filled the registry, so the same names clash now.
    EXPECT_THROW(app::registerGame(*engine, nullptr), std::logic_error);
}

}  // namespace
