/*
 * Loads each .tmj file of the rig folders in its own headless engine and fails on a null result or
 * any collected error. The paths are gathered when the suite is instantiated, before any test
 * runs, so an empty folder would merely add no cases; a separate test therefore demands at least
 * one file per folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "session/LevelLoader.h"
#include "play/Utils.h"

namespace fs = std::filesystem;

namespace {

// The levels that show or measure one mechanic and are no level a player meets; they are made of
// the game's own templates, so each must load as a listed level does under --check-levels.
const char* const kRigFolders[] = {"mechanics/fixtures/levels", "characters/fixtures/levels", "session/fixtures/walls"};

// The error_code overload turns a missing folder into an empty range instead of an exception.
// Directory order is unspecified, hence the sort for a stable case order.
std::vector<std::string> rigs() {
    std::vector<std::string> out;
    std::error_code ec;
    for (const char* folder : kRigFolders)
        for (auto& e : fs::directory_iterator(fs::path(BRASQUEL_TEST_DIR) / folder, ec))
            if (e.path().extension() == ".tmj") out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(RigLevels, EveryFolderHoldsSome) {
    std::error_code ec;
    for (const char* folder : kRigFolders) {
        bool any = false;
        for (auto& e : fs::directory_iterator(fs::path(BRASQUEL_TEST_DIR) / folder, ec))
            any = any || e.path().extension() == ".tmj";
        EXPECT_TRUE(any) << folder;
    }
}

class RigLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(RigLevel, LoadsWithoutError) {
    enginetest::TempDir dir;
    {
        engine::Engine e(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        app::registerGame(e, nullptr);
        std::ifstream in(GetParam(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<engine::PrefabError> errors;
        EXPECT_NE(session::loadLevelText(e, text.str(), GetParam(), &errors), nullptr);
        for (auto& error : errors) ADD_FAILURE() << error.describe();
    }
    // The inner scope has already destroyed the engine here.
    Utils::Detach();
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RigLevel, ::testing::ValuesIn(rigs()), [](const auto& info) {
    std::string n = fs::path(info.param).stem().string();
    // Test names accept only letters, digits and underscores, so "a-b" becomes "a_b"; stems must
    // stay distinct after this, across folders too.
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
});

}  // namespace
