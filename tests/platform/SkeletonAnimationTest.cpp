/*
 * Runs the skeleton animation component inside a headless engine with real asset files. Tests add
 * the component to an object, fill in its fields, step frames, and then look at its animation
 * state, its bounds or the drawn picture. Time moves only through Frame, so the number of frames
 * sets how far an animation gets. The drawing test goes furthest, through a camera and a saved
 * screenshot whose pixels it reads back.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Prefab.h"
#include "platform/Renderer.h"
#include "platform/SkeletonAnimation.h"
#include "TestEngine.h"

using namespace engine;

namespace {

// The component on the game's own hero, in a headless engine over the shipped assets.
struct SkeletonComponent : ::testing::Test {
    enginetest::TempDir dir;
    Engine e{enginetest::headlessConfig(dir.path, BRASQUEL_TEST_DIR "/../assets")};

    // The fields are set after AddComponent, so the component has to pick them up later, on a
    // frame or through Initialize. The reference is to the component on the engine's object and is
    // valid only while that object lives.
    SkeletonAnimation& hero(Vec2 at = {}, const char* anim = "idle") {
        GameObject& o = e.CreateObject("Hero");
        o.setPosition(at);
        auto& s = o.AddComponent<SkeletonAnimation>();
        s.skeletonData = "skeletons/hero";
        s.animationName = anim;
        return s;
    }
};

TEST_F(SkeletonComponent, IsAuthoredThroughTheRegistry) {
    const ComponentRegistry::Type* t = e.registry().find("SkeletonAnimation");
    ASSERT_TRUE(t);
    for (const char* f : {"skeletonData", "initialSkin", "animationName", "loop", "timeScale", "sortingOrder"})
        EXPECT_TRUE(t->field(f)) << f;
    EXPECT_TRUE(t->field("skeletonData")->required);
}

TEST_F(SkeletonComponent, AdvancesByFrameTimeTimesTimeScale) {
    auto& s = hero({}, "run");
    s.timeScale = 2.f;
    s.initialSkin = "kiem";
    for (int i = 0; i < 30; ++i) e.Frame();  // headless frames are 1/60 s
    ASSERT_TRUE(s.valid());
    TrackEntry* run = s.state().GetCurrent(0);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->animationName(), "run");
    EXPECT_TRUE(run->loop);
    // 30 frames of 1/60 s are half a second, doubled by the time scale to 1.
    EXPECT_NEAR(run->trackTime(), 1.f, 1e-3f);
    EXPECT_EQ(s.skeleton().skin()->name(), "kiem");
}

TEST_F(SkeletonComponent, FlipByScaleXMirrorsTheWorldBoundsAboutTheObject) {
    auto& s = hero({1, 0});
    e.Frame();
    Rect right = s.bounds();
    EXPECT_NEAR(right.h, 1.2f, 0.1f);  // a character is about 1.2 units tall
    EXPECT_NEAR(right.y, 0.f, 0.05f);  // standing on its origin
    s.skeleton().scaleX = -1;
    e.Frame();
    Rect left = s.bounds();
    // The object stands at x = 1, so distances are measured from there. If the box ran from 0.7 to
    // 1.4, its right edge would be 0.4 away, and the mirrored box would start at 0.6 and end at
    // 1.3.
    EXPECT_NEAR(left.x - 1.f, -(right.x + right.w - 1.f), 1e-3f);
    EXPECT_NEAR(left.w, right.w, 1e-3f);
}

TEST_F(SkeletonComponent, AMissingAssetIsReportedOnceAndLeavesAnEmptySkeleton) {
    testing::internal::CaptureStderr();
    GameObject& o = e.CreateObject("Ghost");
    auto& s = o.AddComponent<SkeletonAnimation>();
    s.skeletonData = "skeletons/ghost";
    s.animationName = "idle";
    // Several frames, since a load tried again on each one would repeat the message.
    for (int i = 0; i < 3; ++i) e.Frame();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(s.valid());
    EXPECT_TRUE(s.skeleton().bones().empty());
    EXPECT_EQ(s.state().GetCurrent(0), nullptr);
    // Counts line ends in everything captured, so an unrelated extra message would fail the test
    // too.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("skeletons/ghost"), std::string::npos) << err;
    Rect b = s.bounds();
    EXPECT_EQ(b.w, 0.f);
}

TEST_F(SkeletonComponent, ListenersSurviveAReload) {
    auto& s = hero({}, "");
    int completes = 0;
    // Added before the forced Initialize, so it is called later only if the reload keeps the
    // listeners.
    s.state().AddCompleteListener([&](int, TrackEntry&) { ++completes; });
    s.Initialize(true);
    // Played without looping, so 20 frames, a third of a second, give one completion and not
    // several.
    s.state().SetAnimation(0, "nhay mat", false);
    for (int i = 0; i < 20; ++i) e.Frame();
    EXPECT_EQ(completes, 1);
}

TEST_F(SkeletonComponent, DrawsItsPartsWhereItStands) {
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    hero({-1, 0});
    e.Frame();
    std::string file = (dir.path / "shot.png").string();
    ASSERT_TRUE(e.renderer().screenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_TRUE(loaded);
    // Converted to a known 32-bit format, so that each pixel can be read as one Uint32 whatever
    // format the PNG was loaded in.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    auto isBackground = [&](Vec2 world) {
        // World to pixels: 100 pixels per unit, with the world origin at (360, 640) and y turned
        // over because image rows run downward. The point (-1, 0.62) becomes pixel (260, 578).
        int x = static_cast<int>(360 + world.x * 100), y = static_cast<int>(640 - world.y * 100);
        Uint8 r, g, b;
        // The pitch is in bytes, so it is divided by 4 to step over rows of Uint32.
        SDL_GetRGB(static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x], shot->format, &r, &g, &b);
        // The camera's background of 0.2 per channel is 51 out of 255.
        return r == 51 && g == 51 && b == 51;
    };
    EXPECT_FALSE(isBackground({-1.f, 0.62f}));  // the tunic
    EXPECT_FALSE(isBackground({-1.f, 1.0f}));   // the head
    EXPECT_TRUE(isBackground({1.f, 0.62f}));    // nothing on the other side
    SDL_FreeSurface(shot);
}

}  // namespace
