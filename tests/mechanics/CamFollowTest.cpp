/*
 * Tests a follow camera at two levels. The in-process tests step a headless engine, let the follow
 * component move its object towards a hero, and compare the view rectangle or position with fixed
 * bounds. The end-panel tests run the whole game as a separate process, then read its JSON report
 * and measure how much of its final screenshot has the background colour. The two sides meet only
 * through files in a temporary directory, so saved settings must be written before the game
 * starts.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <ostream>
#include <string>

#include "../app/RunProcess.h"
#include "../platform/TestEngine.h"
#include "mechanics/CamFollow.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "play/Utils.h"

using namespace engine;

namespace {

// ---- the glide's frame, frame by frame ----

constexpr Rect kLevel{-3.6f, -6.4f, 7.2f, 12.8f};  // what the play camera shows before the glide

struct GlideCase {
    const char* name;
    Vec2 hero;
    bool centred;  // far enough from every wall for the camera to centre on the hero
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const GlideCase& c, std::ostream* os) { *os << c.name; }

class Glide : public ::testing::TestWithParam<GlideCase> {};

// The bounds are checked after every one of the 300 frames, so a view that leaves the level
// briefly and comes back still fails. The ASSERTs stop at the first bad frame and name it.
TEST_P(Glide, ZoomsTowardsTheHeroWithoutFramingPastTheLevel) {
    enginetest::TempDir dir;
    Engine e(enginetest::headlessConfig(dir.path));
    GameObject& camObject = e.CreateObject("Main Camera");
    auto& cam = camObject.AddComponent<Camera>();
    auto& follow = camObject.AddComponent<CamFollow>();
    follow._myCam = &cam;
    follow.frameBounds = kLevel;
    GameObject& hero = e.CreateObject("hero");
    hero.setPosition(GetParam().hero);
    follow.objectToFollow = hero.handle();
    follow.beginFollow = true;

    // Slack for float rounding: a left edge at -3.60005 passes, one at -3.6002 fails.
    constexpr float eps = 1e-4f;
    for (int frame = 1; frame <= 300; ++frame) {
        e.Frame();
        Rect v = cam.viewRect();
        ASSERT_GE(v.x, kLevel.x - eps) << "frame " << frame;
        ASSERT_GE(v.y, kLevel.y - eps) << "frame " << frame;
        ASSERT_LE(v.x + v.w, kLevel.x + kLevel.w + eps) << "frame " << frame;
        ASSERT_LE(v.y + v.h, kLevel.y + kLevel.h + eps) << "frame " << frame;
    }
    // The loop would also pass for a camera that never zooms, so the final size is compared as
    // well.
    EXPECT_NEAR(cam.orthographicSize, follow.camSize, 0.01f) << "the camera still zooms in";
    // The hero at y = -9 lies below the level's bottom edge of -6.4. Showing it would break the
    // bounds above, so that case skips this check.
    if (kLevel.contains(GetParam().hero)) {
        EXPECT_TRUE(cam.viewRect().contains(GetParam().hero)) << "the hero is in view";
    }
    // Near a wall the bounds hold the camera back from the hero. At x = 3.3 the hero is only 0.3
    // from the right edge, so exact centring is asked of the middle case alone.
    if (GetParam().centred) {
        EXPECT_NEAR(camObject.position().x, GetParam().hero.x, 0.01f);
        EXPECT_NEAR(camObject.position().y, GetParam().hero.y, 0.01f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heroes, Glide,
                         ::testing::Values(GlideCase{"Middle", {0.5f, -0.4f}, true},
                                           GlideCase{"OnTheFloorBottomRight", {2.2f, -5.6f}, false},
                                           GlideCase{"OnTheFloorBottomLeft", {-3.2f, -5.6f}, false},
                                           GlideCase{"UnderTheCeilingTopLeft", {-3.4f, 6.2f}, false},
                                           GlideCase{"ByTheRightWall", {3.3f, 0.f}, false},
                                           GlideCase{"FallenOutOfTheLevel", {1.f, -9.f}, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// The followed object dies during the glide: the camera stops heading anywhere and keeps its place.
TEST(GlideTarget, AFollowedObjectThatDiesLeavesTheCameraWhereItIs) {
    enginetest::TempDir dir;
    Engine e(enginetest::headlessConfig(dir.path));
    GameObject& camObject = e.CreateObject("Main Camera");
    // No Camera component, _myCam or frameBounds is set here, so this test looks at the object's
    // position alone.
    auto& follow = camObject.AddComponent<CamFollow>();
    GameObject& hero = e.CreateObject("hero");
    hero.setPosition({2.f, 1.f});
    follow.objectToFollow = hero.handle();
    follow.beginFollow = true;
    enginetest::runFor(e, 0.2);
    Vec2 halfway = camObject.position();
    // Without this, a camera that never moved would pass the comparisons at the end.
    ASSERT_GT(halfway.x, 0.f) << "it set off towards the hero";
    e.Destroy(hero);
    enginetest::runFor(e, 1.0);
    // Exact equality is intended: any drift during the second after the hero's death fails.
    EXPECT_EQ(camObject.position().x, halfway.x);
    EXPECT_EQ(camObject.position().y, halfway.y);
}

// ---- the end panel of a played level, as the player sees it ----

// Pixels of the void: the play camera's clear colour, or black.
bool isVoid(Uint8 r, Uint8 g, Uint8 b) {
    // The sums are done in int, so want - 4 cannot wrap as it could in Uint8. For red, 16 to 24
    // counts as near 20.
    auto near = [](Uint8 got, int want) { return got >= want - 4 && got <= want + 4; };
    bool clear = near(r, 20) && near(g, 18) && near(b, 15);  // the camera's colour 0.08, 0.07, 0.06
    return clear || (r <= 4 && g <= 4 && b <= 4);
}

// The share of a screenshot that shows the void, or -1 when it cannot be read.
double voidShare(const std::string& file) {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded{IMG_Load(file.c_str()), SDL_FreeSurface};
    if (!loaded) return -1;
    // Converting to a 32-bit format lets the loop read each pixel as one Uint32, whatever format
    // the image was loaded in.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot{
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface};
    if (!shot) return -1;
    long count = 0;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) {
            // The pitch is a row's length in bytes and may include padding, so the row step is
            // pitch / 4 pixels rather than the width.
            Uint32 px = static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x];
            Uint8 r, g, b;
            SDL_GetRGB(px, shot->format, &r, &g, &b);
            if (isVoid(r, g, b)) ++count;
        }
    return static_cast<double>(count) / (static_cast<double>(shot->w) * shot->h);
}

// The args go into the command line unchanged, so each case must quote its own paths.
struct EndCase {
    const char* name;
    const char* args;  // scene, level and moves
    const char* outcome;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndPanel : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndPanel, TheSettledGlideShowsNoVoidPastTheLevel) {
    enginetest::TempDir dir;
    {
        // A bonus scene plays "levels/Level N" of the highest level reached.
        Engine seed(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        // The game reads this from the same data directory in another process, so it has to be
        // saved before this block ends and the engine is destroyed.
        seed.settings().SetInt(Utils::Keys::realIndexLevelPlay, 1);
        seed.settings().Save();
    }
    std::string shot = (dir.path / "end.png").string(), report = (dir.path / "report.json").string();
    // Long enough for the end panel to come up and the glide to settle after it.
    auto r = apptest::runGame("--headless --seed 1 --data-dir '" + dir.path.string() + "' " +
                              GetParam().args + " --max-seconds 16 --screenshot '" + shot + "' --report '" +
                              report + "'");
    // The exit code and report are checked before the picture, so a run that failed shows its own
    // output instead of a confusing pixel count.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto j = apptest::readJson(report);
    ASSERT_TRUE(j.is_object()) << r.output;
    ASSERT_EQ(j["level"]["endPanel"], true) << j["level"].dump();
    EXPECT_EQ(j["level"]["outcome"], GetParam().outcome) << j["level"].dump();
    double share = voidShare(shot);
    // This must precede the upper limit: the -1 of an unreadable file would pass as less than
    // 0.01.
    ASSERT_GE(share, 0) << "unreadable " << shot << ": " << IMG_GetError();
    EXPECT_LT(share, 0.01) << 100 * share << "% of the end screen is the void past the level";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, EndPanel,
    ::testing::Values(
        EndCase{"HeroInTheMiddle",
                "--level-file '" BRASQUEL_TEST_DIR "/mechanics/fixtures/camera_middle.tmj' --script '" BRASQUEL_TEST_DIR
                "/characters/replays/hero_chest_win.json'",
                "WIN"},
        EndCase{"HeroAtTheChestInTheBottomRightCorner",
                "--script '" BRASQUEL_TEST_DIR "/characters/replays/hero_chest_win.json'", "WIN"},
        EndCase{"HeroDeadInTheBottomLeftCorner",
                "--script '" BRASQUEL_TEST_DIR "/characters/replays/hero_lava_lose.json'", "LOSE"},
        EndCase{"BonusLevelWon",
                "--scene BonusLevel --script '" BRASQUEL_TEST_DIR "/characters/replays/level1-win.json'", "WIN"}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
