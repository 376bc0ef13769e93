/*
 * Checks how the renderer finds sprites by path, shares them, reports bad ones, and picks the
 * texture size for the size they are drawn at. The tests go through a headless engine that reads
 * the fixture assets.
 */
#include <gtest/gtest.h>

#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "TestEngine.h"

using namespace engine;

namespace {

struct SpriteTest : ::testing::Test {
    // Declared before the engine, which is given its path; members are destroyed in reverse, so
    // the engine is gone before the folder is removed.
    enginetest::TempDir dir;
    Engine e{enginetest::headlessConfig(dir.path)};
};

struct SizeCase {
    const char* path;
    Vec2 units;
};

TEST_F(SpriteTest, NaturalSizeInUnits) {
    // 100 pixels make one unit: "tall" is 50 x 100 pixels, hence 0.5 x 1 units.
    const SizeCase cases[] = {
        {"Sprites/tall", {0.5f, 1.f}},              // SVG width and height attributes
        {"Sprites/wide_viewbox", {2.f, 1.f}},       // SVG with only a view box
        {"Sprites/blue", {0.2f, 0.1f}},             // PNG
        {"Sprites/quadrants.svg", {1.f, 1.f}},      // named with its extension
    };
    for (const auto& c : cases) {
        auto s = e.renderer().sprite(c.path);
        ASSERT_TRUE(s) << c.path;
        EXPECT_FLOAT_EQ(s->sizeInUnits().x, c.units.x) << c.path;
        EXPECT_FLOAT_EQ(s->sizeInUnits().y, c.units.y) << c.path;
    }
}

TEST_F(SpriteTest, SharedByPath) {
    auto a = e.renderer().sprite("Sprites/tall");
    auto b = e.renderer().sprite("Sprites/tall");
    // Compares the handles themselves: the second request must return the same sprite, not an
    // equal one.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->path(), "Sprites/tall");
}

TEST_F(SpriteTest, MissingOrUnreadableGivesNullAndOneLine) {
    for (const char* path : {"Sprites/nothing_here", "Sprites/broken"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(e.renderer().sprite(path), nullptr);
        // Asked twice on purpose: the failure is remembered, so the second request adds no second
        // line.
        EXPECT_EQ(e.renderer().sprite(path), nullptr);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(path), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}

TEST_F(SpriteTest, SvgIsRasterisedPerPowerOfTwoBucket) {
    auto s = e.renderer().sprite("Sprites/tall");  // 50 x 100
    ASSERT_TRUE(s);
    // The natural size is scaled by a power of two that covers the request. 60 / 50 = 1.2 rounds
    // up to 2, giving 100 x 200, and 20 / 50 = 0.4 rounds up to 0.5, giving 25 x 50. The huge
    // request stops at 32, since 64 would make the height 6400.
    EXPECT_EQ(s->textureSize(50, 100), std::make_pair(50, 100));
    EXPECT_EQ(s->textureSize(60, 120), std::make_pair(100, 200));
    EXPECT_EQ(s->textureSize(100, 200), std::make_pair(100, 200));
    EXPECT_EQ(s->textureSize(20, 40), std::make_pair(25, 50));
    EXPECT_EQ(s->textureSize(1'000'000, 1'000'000), std::make_pair(1600, 3200));  // capped below 4096

    SDL_Renderer* r = e.renderer().sdl();
    ASSERT_NE(r, nullptr);
    SDL_Texture* big = s->texture(r, 60, 120);
    ASSERT_NE(big, nullptr);
    // 90 / 50 = 1.8 also rounds up to 2, so the texture made for 60 x 120 is reused.
    EXPECT_EQ(s->texture(r, 90, 180), big);  // same bucket, no new raster
    EXPECT_NE(s->texture(r, 50, 100), big);

    auto png = e.renderer().sprite("Sprites/blue");
    ASSERT_TRUE(png);
    EXPECT_EQ(png->textureSize(400, 400), std::make_pair(20, 10));  // a PNG has one size
    EXPECT_EQ(png->texture(r, 5, 5), png->texture(r, 400, 400));
}

}  // namespace
