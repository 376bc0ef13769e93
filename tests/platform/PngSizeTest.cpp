/*
 * Compares the size read from a PNG header with the size SDL_image gets by decoding, for each .png
 * under the asset and test folders. It then gives the header reader damaged copies of a real
 * picture and a missing path, for which it must return nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/PngSize.h"
#include "TestEngine.h"

using namespace engine;

namespace {

// Every shipped picture and test picture: the header gives the size decoding gives, so a sprite
// knows its size without its pixels.
TEST(PngSize, HeaderGivesTheDecodedSizeOfEveryPicture) {
    int checked = 0;
    for (const char* root : {BRASQUEL_ASSETS_DIR, BRASQUEL_TEST_DIR}) {
        for (auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".png") continue;
            SDL_Surface* decoded = IMG_Load(entry.path().string().c_str());
            auto size = pngSize(entry.path());
            if (!decoded) {
                EXPECT_FALSE(size) << entry.path();  // not a picture at all
                continue;
            }
            ASSERT_TRUE(size) << entry.path();
            EXPECT_EQ(size->first, decoded->w) << entry.path();
            EXPECT_EQ(size->second, decoded->h) << entry.path();
            SDL_FreeSurface(decoded);
            ++checked;
        }
    }
    // Keeps the test from passing when the folders hold no picture that decodes.
    EXPECT_GT(checked, 0);
}

TEST(PngSize, WhatIsNotAPngHeaderGivesNothing) {
    enginetest::TempDir dir;
    std::ifstream in(std::string(BRASQUEL_TEST_DIR) + "/platform/fixtures/Sprites/blue.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), {});
    // In a PNG the first chunk's type stands at byte 12, the width at 16 and the height at 20, so
    // the edits below need 24 bytes. The copy cut to 20 keeps the width but loses the height.
    ASSERT_GT(png.size(), 24u);
    std::string zeroWidth = png;
    zeroWidth.replace(16, 4, std::string(4, '\0'));
    std::string otherChunk = png;
    otherChunk.replace(12, 4, "IDAT");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "not a picture\n"},
        {"cut in the header", png.substr(0, 20)},
        {"zero width", zeroWidth},
        {"first chunk not the header", otherChunk},
    };
    for (const auto& c : cases) {
        auto file = dir.path / (std::string(c.name) + ".png");
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before pngSize opens the file.
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_FALSE(pngSize(file)) << c.name;
    }
    EXPECT_FALSE(pngSize(dir.path / "missing.png"));
}

}  // namespace
