/*
 * Sets component fields from JSON through the registry, then reads them back from the typed
 * components. It also checks that values of the wrong kind are refused and that a sprite set in
 * code takes over from a path. A field's set() returns an empty string when it accepts the value
 * and a complaint otherwise, which is why results are compared with "".
 */
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/PolygonRenderer.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "TestEngine.h"

using namespace engine;

namespace {

struct RenderComponentsTest : ::testing::Test {
    enginetest::TempDir dir;
    Engine e{enginetest::headlessConfig(dir.path)};
    ComponentRegistry::Context ctx;

    // Sets every field of a fresh component from JSON, failing on the first complaint.
    template <class T> T& make(const std::string& type, const nlohmann::json& fields) {
        const auto* t = e.registry().find(type);
        EXPECT_NE(t, nullptr) << type;
        GameObject& o = e.CreateObject(type);
        Component& c = t->add(o);
        for (auto& [name, value] : fields.items()) {
            const auto* f = t->field(name);
            EXPECT_NE(f, nullptr) << name;
            // EXPECT_NE reports an unknown field but carries on, so the null pointer has to be
            // kept from the call.
            if (f) {
                EXPECT_EQ(f->set(c, value, ctx), "") << name;
            }
        }
        // The registry hands back the base type. The cast throws if the name built something other
        // than T, so a wrong registration can't pass unnoticed.
        return dynamic_cast<T&>(c);
    }
};

TEST_F(RenderComponentsTest, AuthoredFieldsReachTheComponents) {
    auto& cam = make<Camera>("Camera", {{"orthographicSize", 3.2}, {"backgroundColor", "#336699"}});
    EXPECT_FLOAT_EQ(cam.orthographicSize, 3.2f);
    // Hex 99 is 153, and 153 / 255 is 0.6. Blue differs from red and green here, so swapped
    // channels would show.
    EXPECT_NEAR(cam.backgroundColor.b, 0.6f, 1e-3f);

    auto& sr = make<SpriteRenderer>("SpriteRenderer", {{"spritePath", "Sprites/tall"},
                                                       {"color", {1, 0, 0, 0.5}},
                                                       {"sortingOrder", 7},
                                                       {"flipX", true},
                                                       {"flipY", false},
                                                       {"size", {2, 3}},
                                                       {"drawMode", "simple"}});
    EXPECT_EQ(sr.sortingOrder, 7);
    EXPECT_TRUE(sr.flipX);
    EXPECT_EQ(sr.size, (Vec2{2, 3}));
    EXPECT_EQ(sr.color, (Color{1, 0, 0, 0.5f}));
    ASSERT_TRUE(sr.sprite());
    // The authored size wins over the picture's own, which is 0.5 x 1.
    EXPECT_EQ(sr.drawnSize(), (Vec2{2, 3}));

    auto& poly = make<PolygonRenderer>("PolygonRenderer", {{"points", {{0, 0}, {1, 0}, {0, 1}}},
                                                           {"color", "#00ff00"},
                                                           {"spritePath", "Sprites/quadrants"},
                                                           {"textureScale", 0.5},
                                                           {"sortingOrder", -2}});
    EXPECT_EQ(poly.points.size(), 3u);
    EXPECT_EQ(poly.sortingOrder, -2);
    EXPECT_FLOAT_EQ(poly.textureScale, 0.5f);
    EXPECT_TRUE(poly.texture());
}

TEST_F(RenderComponentsTest, WrongKindsAreRefused) {
    const auto* t = e.registry().find("SpriteRenderer");
    ASSERT_NE(t, nullptr);
    Component& c = t->add(e.CreateObject("x"));
    EXPECT_NE(t->field("sortingOrder")->set(c, "front", ctx), "");
    // A string is the right kind here, as "simple" above shows; it is the unknown mode that is
    // refused.
    EXPECT_NE(t->field("drawMode")->set(c, "tiled", ctx), "");
    EXPECT_NE(t->field("size")->set(c, 3, ctx), "");
}

TEST_F(RenderComponentsTest, SpriteSetInCodeReplacesThePath) {
    auto& sr = e.CreateObject("s").AddComponent<SpriteRenderer>();
    sr.spritePath = "Sprites/tall";
    // Setting the path is enough to get the picture, and with no size given it is drawn at its
    // own.
    EXPECT_EQ(sr.drawnSize(), (Vec2{0.5f, 1.f}));
    sr.setSprite(e.renderer().sprite("Sprites/quadrants"));
    // setSprite() also rewrites the path, so the two keep naming the same picture.
    EXPECT_EQ(sr.spritePath, "Sprites/quadrants");
    EXPECT_EQ(sr.drawnSize(), (Vec2{1.f, 1.f}));
    sr.setSprite(nullptr);
    // Null has to stick: sprite() must not load the picture of the earlier path again.
    EXPECT_EQ(sr.sprite(), nullptr);
    EXPECT_EQ(sr.drawnSize(), (Vec2{}));
}

}  // namespace
