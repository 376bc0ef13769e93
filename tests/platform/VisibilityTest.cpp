/*
 * Checks how visibility changes reach a component that sits beside a renderer. A test places an
 * object in a headless engine, changes one thing, runs Frame() and compares the probe's counters.
 * The counters are never reset, so an expected number is a running total that depends on the steps
 * before it.
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/PolygonRenderer.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "TestEngine.h"

using namespace engine;

namespace {

struct VisibilityProbe : Component {
    int visible = 0, invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

struct VisibilityTest : ::testing::Test {
    enginetest::TempDir dir;
    // Declared after dir, so the engine is destroyed before the directory it was given.
    Engine e{enginetest::headlessConfig(dir.path)};
    Camera* camera = nullptr;

    void SetUp() override { camera = &e.CreateObject("cam").AddComponent<Camera>(); }  // view x ±3.6, y ±6.4

    // A 0.5 x 1 unit sprite with a probe beside it.
    std::pair<SpriteRenderer*, VisibilityProbe*> thing(Vec2 at) {
        GameObject& o = e.CreateObject("thing");
        o.setPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.spritePath = "Sprites/tall";
        return {&r, &o.AddComponent<VisibilityProbe>()};
    }
};

TEST_F(VisibilityTest, LeavingAndComingBackGiveOneCallEach) {
    auto [r, probe] = thing({0, 0});
    e.Frame();
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(probe->visible, 1);

    r->gameObject().setPosition({10, 0});
    e.Frame();
    e.Frame();
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(probe->invisible, 1);

    // The sprite is 0.5 wide and centred: 3.8 - 0.25 = 3.55, just inside the edge at 3.6.
    r->gameObject().setPosition({3.8f, 0});  // only its left edge inside the view
    e.Frame();
    e.Frame();
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(probe->visible, 2);
    EXPECT_EQ(probe->invisible, 1);
}

TEST_F(VisibilityTest, StartingUnseenGivesNoCall) {
    auto [r, probe] = thing({0, 20});
    e.Frame();
    e.Frame();
    EXPECT_FALSE(r->isVisible());
    EXPECT_EQ(probe->visible + probe->invisible, 0);
}

TEST_F(VisibilityTest, HiddenRendererOrObjectOrCameraCountsAsUnseen) {
    auto [r, probe] = thing({0, 0});
    e.Frame();
    r->setEnabled(false);
    e.Frame();
    EXPECT_EQ(probe->invisible, 1);
    r->setEnabled(true);
    e.Frame();
    EXPECT_EQ(probe->visible, 2);

    // The probe sits on the object being switched off, and the call still has to reach it.
    r->gameObject().setActive(false);
    e.Frame();
    EXPECT_EQ(probe->invisible, 2);
    r->gameObject().setActive(true);
    e.Frame();
    EXPECT_EQ(probe->visible, 3);

    camera->setEnabled(false);
    e.Frame();
    EXPECT_EQ(probe->invisible, 3);
}

TEST_F(VisibilityTest, AnyCameraCanSeeIt) {
    auto [r, probe] = thing({20, 0});
    e.Frame();
    EXPECT_EQ(probe->visible, 0);
    e.CreateObject("second cam").setPosition({19, 0});
    e.Find("second cam")->AddComponent<Camera>();
    e.Frame();
    EXPECT_EQ(probe->visible, 1);
    // Both changes are made before the next Frame(). A frame between the removal of one camera and
    // the arrival of the other would count as unseen.
    camera->gameObject().setPosition({20, 0});
    e.Destroy(*e.Find("second cam"));
    e.Frame();
    e.Frame();
    EXPECT_EQ(probe->invisible, 0);  // the first camera took over in the same frame
}

TEST_F(VisibilityTest, PolygonBoundsFollowItsTransform) {
    GameObject& o = e.CreateObject("plank");
    auto& poly = o.AddComponent<PolygonRenderer>();
    auto& probe = o.AddComponent<VisibilityProbe>();
    poly.points = {{0, 0}, {1, 0}, {1, 1}};
    o.setPosition({4, 0});  // left of it at 4, outside the view
    e.Frame();
    EXPECT_EQ(probe.visible, 0);
    // x values 0..1 become -1..0 and, moved by 4, span 3..4, which crosses the edge at 3.6. The
    // bounds must keep a positive width after mirroring.
    o.setLocalScale({-1, 1});  // mirrored back into the view
    e.Frame();
    EXPECT_EQ(probe.visible, 1);
    Rect b = poly.bounds();
    EXPECT_FLOAT_EQ(b.x, 3.f);
    EXPECT_FLOAT_EQ(b.w, 1.f);
}

}  // namespace
