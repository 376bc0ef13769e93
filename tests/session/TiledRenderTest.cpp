/*
 * Runs tmxrasterizer on each .tmj in the assets' levels folder and requires a clean exit and a
 * non-empty picture; without the tool the test is skipped.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../platform/TestEngine.h"

namespace fs = std::filesystem;

// Every shipped map opens in Tiled: its renderer draws each one, object templates and their
// pictures included, without an error.
TEST(TiledRender, EveryShippedMapRendersInTiled) {
    if (std::system("command -v tmxrasterizer >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "tmxrasterizer is not installed (apt-get install tiled); the shipped maps were not rendered";
    enginetest::TempDir dir;
    int maps = 0;
    for (auto& entry : fs::directory_iterator(fs::path(BRASQUEL_ASSETS_DIR) / "levels")) {
        if (entry.path().extension() != ".tmj") continue;
        ++maps;
        fs::path png = dir.path / (entry.path().stem().string() + ".png");
        // The offscreen platform lets Qt run without a display.
        std::string cmd = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR='" + dir.path.string() +
                          "' tmxrasterizer '" + entry.path().string() + "' '" + png.string() + "' >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        // system() returns a wait status, and its exit code means something only if the process
        // ended normally.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << entry.path();
        EXPECT_TRUE(fs::exists(png) && fs::file_size(png) > 0) << "no picture of " << entry.path();
    }
    // Without this, a folder holding no maps would pass.
    EXPECT_GT(maps, 0);
}
