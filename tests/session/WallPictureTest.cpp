#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <string>

#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "mechanics/WallRenderer.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Renderer.h"
#include "platform/StillLayers.h"
#include "session/LevelOverride.h"

using namespace engine;

namespace {

using Picture = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// How far two screenshots are apart: the pixels that differ, and the largest step in a channel.
struct Difference {
    long pixels = 0;
    int most = 0;
};

Difference compare(const SDL_Surface& a, const SDL_Surface& b) {
    Difference d;
    for (int y = 0; y < a.h; ++y) {
        auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x) {
            if (ra[x] == rb[x]) continue;
            ++d.pixels;
            for (int shift : {0, 8, 16})
                d.most = std::max(d.most, std::abs(static_cast<int>((ra[x] >> shift) & 255u) -
                                                   static_cast<int>((rb[x] >> shift) & 255u)));
        }
    }
    return d;
}

// A level in the play scene, headless, on a fresh store; its screen is read through screenshots.
// Headless runs draw only for a screenshot, so the first screenshot of a view draws the walls
// straight, the second makes their picture and later ones copy it.
class WallPicture : public ::testing::TestWithParam<const char*> {
protected:
    enginetest::TempDir dir;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        engine = std::make_unique<Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        LevelOverride::state().file = GetParam();
        app::registerGame(*engine, nullptr);
        engine->StartScene("MainGame");
        enginetest::runFor(*engine, 1.0);  // the loading panel gone, as a player first sees the level
    }
    void TearDown() override { engine.reset(); }

    Picture shot() {
        std::string file = (dir.path / "shot.png").string();
        Picture p{nullptr, SDL_FreeSurface};
        EXPECT_TRUE(engine->renderer().screenshot(file));
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            p.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
            SDL_FreeSurface(loaded);
        }
        EXPECT_NE(p, nullptr) << IMG_GetError();
        return p;
    }
    StillLayers::Runs runs() const { return engine->renderer().stillLayers()->lastFrame(); }

    // Three screenshots of the same moment: straight, while the picture is made, from the picture;
    // the straight one comes back.
    Picture expectTheSameAllThreeWays(const std::string& when) {
        Picture straight = shot();
        EXPECT_GT(runs().straight, 0) << when;
        Picture made = shot();
        EXPECT_GT(runs().made, 0) << when;
        Picture copied = shot();
        EXPECT_GT(runs().copied, 0) << when;
        EXPECT_EQ(runs().straight + runs().made, 0) << when;
        if (!straight || !made || !copied) return straight;
        for (auto* p : {made.get(), copied.get()}) {
            Difference d = compare(*straight, *p);
            EXPECT_LE(d.most, 3) << when << ": " << d.pixels << " pixels differ";
        }
        return straight;
    }
};

TEST_P(WallPicture, TheWallsLookTheSameFromTheirPicture) { expectTheSameAllThreeWays("at rest"); }

TEST_P(WallPicture, AWallTakenAwayOrACameraMovedIsDrawnAfresh) {
    Picture with = expectTheSameAllThreeWays("at rest");
    GameObject* wall = nullptr;
    for (auto& o : engine->objects())
        if (!o->destroyed() && o->GetComponent<WallRenderer>()) wall = o.get();
    ASSERT_NE(wall, nullptr) << "the level has no wall";
    wall->setActive(false);
    Picture without = expectTheSameAllThreeWays("a wall taken away");
    ASSERT_TRUE(with && without);
    EXPECT_GT(compare(*with, *without).pixels, 0) << "the wall taken away still shows";

    Camera* camera = engine->renderer().mainCamera();
    ASSERT_NE(camera, nullptr);
    camera->gameObject().setPosition(camera->gameObject().position() + Vec2{0.37f, -0.21f});
    expectTheSameAllThreeWays("the camera moved");
}

INSTANTIATE_TEST_SUITE_P(Levels, WallPicture,
                         ::testing::Values(BRASQUEL_TEST_DIR "/mechanics/fixtures/levels/units_heavy.tmj",
                                           "levels/w1_bridge.tmj", "levels/w1_lava_three_cups.tmj",
                                           "levels/hero_gas.tmj", "levels/w1_gems_key.tmj"));

}  // namespace
