#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Renderer.h"
#include "platform/TrailRenderer.h"
#include "TestEngine.h"

using namespace engine;

namespace {

constexpr Color kBackground{0.2f, 0.2f, 0.2f, 1.f};
constexpr Color kRed{1, 0, 0, 1};

// A trail on an object that the test moves one step a frame.
struct TrailTest : ::testing::Test {
    enginetest::TempDir dir;
    Engine e{enginetest::headlessConfig(dir.path)};
    GameObject* mover = nullptr;
    TrailRenderer* trail = nullptr;

    void SetUp() override {
        GameObject& cam = e.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().backgroundColor = kBackground;
        mover = &e.CreateObject("Mover");
        trail = &mover->AddComponent<TrailRenderer>();
        trail->minVertexDistance = 0.01f;
        trail->color = kRed;
    }
    void moveTo(Vec2 p) {
        mover->setPosition(p);
        e.Frame();
    }
    // From x = from to x = to along y = 0, in steps of `step` a frame.
    void sweep(float from, float to, float step) {
        for (float x = from; x <= to + 1e-4f; x += step) moveTo({x, 0});
    }
    bool redAt(Vec2 world) {
        std::string file = (dir.path / "trail.png").string();
        if (!e.renderer().screenshot(file)) return false;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        int x = static_cast<int>(360 + world.x * 100), y = static_cast<int>(640 - world.y * 100);
        Uint32 px = static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(px, shot->format, &r, &g, &b);
        SDL_FreeSurface(shot);
        return r > 200 && g < 60 && b < 60;
    }
};

TEST_F(TrailTest, KeepsWhereItsObjectWasForItsLifetime) {
    trail->time = 0.5f;
    sweep(0.f, 3.f, 0.05f);  // 61 frames of 1/60 s
    ASSERT_GT(trail->positionCount(), 25u);
    EXPECT_LT(trail->positionCount(), 33u);
    // The oldest point kept is about half a second (30 frames of 0.05) behind the object.
    EXPECT_NEAR(trail->GetPosition(0).x, 3.f - 1.5f, 0.06f);
    EXPECT_NEAR(trail->GetPosition(trail->positionCount() - 1).x, 3.f, 1e-4f);
    auto line = trail->linePoints();
    EXPECT_EQ(line.back(), mover->position());
}

TEST_F(TrailTest, AStillObjectAddsNoPoints) {
    moveTo({1, 1});
    for (int i = 0; i < 10; ++i) moveTo({1, 1});
    EXPECT_EQ(trail->positionCount(), 1u);
    moveTo({1.005f, 1});  // closer than minVertexDistance
    EXPECT_EQ(trail->positionCount(), 1u);
}

TEST_F(TrailTest, ClearNoLifetimeAndNotEmittingKeepNothingNew) {
    sweep(0.f, 1.f, 0.1f);
    ASSERT_GT(trail->positionCount(), 5u);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0u);

    trail->time = -1.f;
    sweep(1.f, 2.f, 0.1f);
    EXPECT_EQ(trail->positionCount(), 0u);
    EXPECT_TRUE(trail->linePoints().empty());

    trail->time = 0.2f;
    sweep(2.f, 3.f, 0.1f);
    ASSERT_GT(trail->positionCount(), 0u);
    trail->emitting = false;
    std::size_t before = trail->positionCount();
    moveTo({5, 0});
    EXPECT_LE(trail->positionCount(), before);
    EXPECT_NE(trail->linePoints().back(), mover->position());  // the object is not part of it
    for (int i = 0; i < 20; ++i) moveTo({5, 0});
    EXPECT_EQ(trail->positionCount(), 0u);  // the kept points aged away
}

TEST_F(TrailTest, DrawsAStripNarrowingFromTheObjectToItsOldestPoint) {
    trail->time = 10.f;
    trail->startWidth = 0.6f;
    trail->endWidth = 0.f;
    sweep(-2.f, 2.f, 0.1f);
    EXPECT_TRUE(redAt({0, 0}));
    EXPECT_TRUE(redAt({1.8f, 0.22f}));    // near the object the strip is almost 0.6 wide
    EXPECT_FALSE(redAt({-1.8f, 0.1f}));   // near the oldest point almost nothing
    EXPECT_FALSE(redAt({0, 0.25f}));      // halfway it is 0.3 wide
    EXPECT_FALSE(redAt({2.2f, 0}));       // square ends: nothing past the object
    trail->numCapVertices = 6;
    EXPECT_TRUE(redAt({2.2f, 0}));        // a round end reaches half the width past it
}

TEST(TrailRendererAuthoring, IsOfferedToTemplates) {
    enginetest::TempDir dir;
    Engine e{enginetest::headlessConfig(dir.path)};
    const ComponentRegistry::Type* t = e.registry().find("TrailRenderer");
    ASSERT_NE(t, nullptr);
    for (const char* f : {"time", "startWidth", "endWidth", "color", "numCapVertices", "emitting"})
        EXPECT_NE(t->field(f), nullptr) << f;
}

}  // namespace
