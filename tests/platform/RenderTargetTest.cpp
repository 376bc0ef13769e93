#include <gtest/gtest.h>

#include <vector>

#include "platform/Camera.h"
#include "platform/OffscreenTarget.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "TestEngine.h"

using namespace engine;

namespace {

constexpr Rgba kClear{0, 0, 0, 0}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

struct RenderTargetTest : ::testing::Test {
    enginetest::TempDir dir;
    Engine e{enginetest::headlessConfig(dir.path)};
    Camera* camera = nullptr;
    OffscreenTarget picture;

    void SetUp() override {
        ASSERT_TRUE(picture.valid());
        camera = &e.CreateObject("Main Camera").AddComponent<Camera>();
    }

    Rgba at(Vec2 world) const {
        Vec2 s = camera->WorldToScreenPoint(world);
        return picture.pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // A triangle of one colour round a world point, `r` units from it.
    static std::vector<Vertex> triangleRound(Vec2 p, float r, Rgba color) {
        return {{{p.x - r, p.y - r}, color, {}}, {{p.x + r, p.y - r}, color, {}}, {{p.x, p.y + r}, color, {}}};
    }
};

struct ViewCase {
    const char* name;
    Vec2 cameraAt;
    float orthographicSize;
    Vec2 point;  // world
};

TEST_F(RenderTargetTest, TrianglesInWorldUnitsLandWhereTheCameraSeesThem) {
    const ViewCase cases[] = {
        {"camera at the origin", {0, 0}, 6.4f, {1.f, -2.f}},
        {"camera moved", {3.f, 10.f}, 6.4f, {4.f, 12.f}},
        {"camera zoomed in", {0, 0}, 2.f, {-1.f, 1.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera->gameObject().setPosition(c.cameraAt);
        camera->orthographicSize = c.orthographicSize;
        picture.target().clear(Color::clear());
        picture.target().drawTriangles(triangleRound(c.point, 0.3f, kRed), RenderStates::through(*camera));
        EXPECT_EQ(at(c.point), kRed);
        EXPECT_EQ(at(c.point + Vec2{0.6f, 0.f}), kClear);
        EXPECT_EQ(at(c.point + Vec2{0.f, -0.6f}), kClear);
    }
}

TEST_F(RenderTargetTest, IndexedTrianglesShareTheirCorners) {
    // A unit square from four corners, each half in the colour of its own corners.
    std::vector<Vertex> corners{{{0, 0}, kBlue, {}}, {{1, 0}, kBlue, {}}, {{1, 1}, kGreen, {}}, {{0, 1}, kGreen, {}}};
    const std::vector<int> square{0, 1, 3, 1, 2, 3};
    picture.target().drawTriangles(corners, square, RenderStates::through(*camera));
    EXPECT_GT(at({0.1f, 0.1f}).b, 200);
    EXPECT_GT(at({0.9f, 0.9f}).g, 200);
    EXPECT_EQ(at({0.1f, 0.8f}).a, 255);  // the first three corners alone would leave it out
    EXPECT_EQ(at({1.2f, 0.5f}), kClear);
}

TEST_F(RenderTargetTest, ALineJoinsItsWorldPoints) {
    picture.target().drawLine({-2.f, 1.f}, {2.f, 1.f}, Color{0, 1, 0, 1}, RenderStates::through(*camera));
    for (float x : {-1.5f, 0.f, 1.5f}) EXPECT_EQ(at({x, 1.f}), kGreen) << x;
    EXPECT_EQ(at({0.f, 1.1f}), kClear);
    EXPECT_EQ(at({2.5f, 1.f}), kClear);
}

TEST_F(RenderTargetTest, TexturedTrianglesTakeThePictureByItsCoordinates) {
    auto quadrants = e.renderer().sprite("Sprites/quadrants");  // red green / blue white
    ASSERT_TRUE(quadrants);
    const Rgba white{255, 255, 255, 255};
    // A unit square at the origin whose texture coordinates run over the whole picture, v down.
    std::vector<Vertex> square{{{0, 0}, white, {0, 1}}, {{1, 0}, white, {1, 1}}, {{1, 1}, white, {1, 0}},
                               {{0, 1}, white, {0, 0}}};
    const std::vector<int> halves{0, 1, 2, 0, 2, 3};
    RenderStates world = RenderStates::through(*camera);
    picture.target().drawTriangles(square, halves, world.textured(*quadrants, 100, 100));
    EXPECT_EQ(at({0.25f, 0.75f}), kRed);
    EXPECT_EQ(at({0.75f, 0.75f}), kGreen);
    EXPECT_EQ(at({0.25f, 0.25f}), kBlue);
    EXPECT_EQ(at({0.75f, 0.25f}), white);

    // Mirrored on its own x axis, the picture's left column shows on the right.
    picture.target().clear(Color::clear());
    picture.target().drawSprite(*quadrants, {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}, Color::white(), true,
                                false, world);
    EXPECT_EQ(at({0.25f, 0.75f}), kGreen);
    EXPECT_EQ(at({0.75f, 0.75f}), kRed);
    quadrants->releaseTextures();  // they belong to this picture's renderer, which goes first
}

}  // namespace
