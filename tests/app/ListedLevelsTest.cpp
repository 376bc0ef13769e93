#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "../platform/TestEngine.h"
#include "Replays.h"
#include "app/Game.h"
#include "characters/Hero.h"
#include "characters/PlayerManager.h"
#include "mechanics/StickBarrier.h"
#include "platform/Engine.h"
#include "session/LevelList.h"
#include "session/LevelLoader.h"
#include "session/MapLevelManager.h"
#include "play/Utils.h"

namespace fs = std::filesystem;

namespace {

// The maps that a committed replay ends with `expect` (WIN or LOSE) in the play scene, where the
// listed levels play. The replay tests play each of them to that end.
std::set<std::string> mapsEnding(const std::string& expect) {
    std::set<std::string> out;
    for (const auto& file : apptest::replayFiles()) {
        auto replay = apptest::readJson(file);
        if (replay.is_object() && replay.value("expect", std::string()) == expect &&
            replay.value("scene", std::string("MainGame")) == "MainGame")
            out.insert(apptest::replayMap(file, replay));
    }
    return out;
}

void checkWinnable(const std::string& file, const std::set<std::string>& won, const std::set<std::string>& lost,
                   const fs::path& data) {
    engine::Engine e(enginetest::headlessConfig(data, BRASQUEL_ASSETS_DIR));
    app::registerGame(e, nullptr);
    std::vector<engine::PrefabError> errors;
    engine::GameObject* root = session::loadLevelFile(e, file, &errors);
    for (auto& error : errors) ADD_FAILURE() << error.describe();
    ASSERT_NE(root, nullptr);
    bool hero = root->GetComponentInChildren<PlayerManager>(true) || root->GetComponentInChildren<Hero>(true);
    EXPECT_TRUE(hero) << "no hero";
    EXPECT_FALSE(root->GetComponentsInChildren<StickBarrier>(true).empty()) << "no pin";
    auto* map = root->GetComponent<MapLevelManager>();
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map->questType, MapLevelManager::QUEST_TYPE::NONE) << "no quest";
    std::error_code ec;
    std::string onDisk = fs::weakly_canonical(fs::path(BRASQUEL_ASSETS_DIR) / file, ec).string();
    EXPECT_TRUE(won.count(onDisk)) << "no replay under tests/*/replays/ names it and wins it in the play scene";
    EXPECT_TRUE(lost.count(onDisk)) << "no replay under tests/*/replays/ names it and loses it in the play scene: "
                                       "a level where every sequence wins is no puzzle";
}

// Every level of the list a player meets is a choice that can be won: a hero to walk, pins to
// pull, a quest that the quest line shows, a committed replay that wins it and one that loses it.
// Rigs that show one mechanic are test fixtures instead.
TEST(ListedLevels, EachHasAHeroPinsAQuestAWinningAndALosingReplay) {
    enginetest::TempDir dir;
    std::vector<std::string> files;
    {
        engine::Engine e(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        auto list = session::LevelList::Load(e);
        ASSERT_TRUE(list);
        files = list->files();
    }
    ASSERT_FALSE(files.empty());
    std::set<std::string> won = mapsEnding("WIN");
    std::set<std::string> lost = mapsEnding("LOSE");
    for (const auto& file : files) {
        SCOPED_TRACE(file);
        checkWinnable(file, won, lost, dir.path);
        Utils::Detach();
    }
}

}  // namespace
