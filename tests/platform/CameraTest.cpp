/*
 * Checks how a camera maps world units to a 720 by 1280 logical screen and back, and which camera
 * the renderer takes as the main one. Cameras are made through the engine, so destroying one takes
 * effect only when a frame has run, and the tests step a frame before they rely on it being gone.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Renderer.h"
#include "TestEngine.h"

using namespace engine;

namespace {

struct CameraTest : ::testing::Test {
    enginetest::TempDir dir;
    Engine e{enginetest::headlessConfig(dir.path)};

    Camera& makeCamera(const std::string& name, Vec2 at, float size = 6.4f, std::string tag = "Untagged") {
        GameObject& o = e.CreateObject(name);
        o.tag = std::move(tag);
        o.setPosition(at);
        Camera& c = o.AddComponent<Camera>();
        c.orthographicSize = size;
        return c;
    }
};

struct ScreenCase {
    Vec2 cameraAt;
    float size;
    Vec2 world;
    Vec2 screen;
};

TEST_F(CameraTest, MapsWorldToLogicalPixelsWithYDown) {
    // The orthographic size is half the view's height, so the scale is 1280 / (2 * size): 100
    // pixels per unit at 6.4 and 200 at 3.2. In the last row the point lies (1, -1) from the
    // camera, which gives 360 + 200 and 640 + 200.
    const ScreenCase cases[] = {
        {{0, 0}, 6.4f, {0, 0}, {360, 640}},      // the camera's position is the screen centre
        {{0, 0}, 6.4f, {1, 0}, {460, 640}},      // 100 px per unit at the default size
        {{0, 0}, 6.4f, {0, 1}, {360, 540}},      // world up is screen up
        {{0, 0}, 6.4f, {-3.6f, 6.4f}, {0, 0}},   // upper-left corner of the view
        {{0, 0}, 6.4f, {3.6f, -6.4f}, {720, 1280}},
        {{2, 3}, 3.2f, {2, 3}, {360, 640}},      // follows the camera's object
        {{2, 3}, 3.2f, {3, 2}, {560, 840}},      // half the size doubles the scale
    };
    for (const auto& c : cases) {
        Camera& cam = makeCamera("cam", c.cameraAt, c.size);
        Vec2 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f) << c.world.x << "," << c.world.y;
        Vec2 back = cam.ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
        e.Destroy(cam.gameObject());
        e.Frame();
    }
}

TEST_F(CameraTest, ViewRectCoversTheLogicalScreen) {
    Camera& cam = makeCamera("cam", {1, -2});
    Rect v = cam.viewRect();
    // x and y are the lower-left corner; the half width 3.6 is 6.4 * 720 / 1280.
    EXPECT_NEAR(v.x, 1 - 3.6f, 1e-4f);
    EXPECT_NEAR(v.y, -2 - 6.4f, 1e-4f);
    EXPECT_NEAR(v.w, 7.2f, 1e-4f);
    EXPECT_NEAR(v.h, 12.8f, 1e-4f);
    cam.orthographicSize = 0.f;  // degenerate, but must stay finite
    EXPECT_TRUE(std::isfinite(cam.WorldToScreenPoint({1, 1}).x));
}

TEST_F(CameraTest, MainCameraPrefersTheTagThenTheFirstEnabled) {
    EXPECT_EQ(e.renderer().mainCamera(), nullptr);
    Camera& first = makeCamera("first", {});
    Camera& tagged = makeCamera("tagged", {}, 6.4f, "MainCamera");
    EXPECT_EQ(e.renderer().mainCamera(), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(e.renderer().mainCamera(), &first);
    first.gameObject().setActive(false);
    EXPECT_EQ(e.renderer().mainCamera(), nullptr);
    tagged.setEnabled(true);
    EXPECT_EQ(e.renderer().mainCamera(), &tagged);
    // The other camera's object is still inactive, so null afterwards shows that the destroyed
    // camera is no longer offered.
    e.Destroy(tagged.gameObject());
    e.Frame();
    EXPECT_EQ(e.renderer().mainCamera(), nullptr);
}

}  // namespace
