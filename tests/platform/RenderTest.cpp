/*
 * Draws scenes in a headless engine, writes each one to a PNG through the renderer's screenshot,
 * loads it back and compares chosen pixels with expected colours. The fixture supplies a camera
 * with a grey background; sprite() adds a picture, take() replaces the shared shot and colourAt()
 * reads from it. A changed scene therefore needs a new take() before colourAt() can see it. Many
 * tests use the quadrants picture, whose four colours show which way round it came out.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/PolygonRenderer.h"
#include "platform/RectTransform.h"
#include "platform/RenderTarget.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"
#include "platform/StillLayers.h"
#include "TestEngine.h"

using namespace engine;

namespace {

// Grey rather than black, so that bare background can be told from a picture taken without a
// camera, which is black.
constexpr Color kBackground{0.2f, 0.2f, 0.2f, 1.f};
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

struct RenderTest : ::testing::Test {
    enginetest::TempDir dir;
    Engine e{enginetest::headlessConfig(dir.path)};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot{nullptr, SDL_FreeSurface};

    void SetUp() override {
        GameObject& o = e.CreateObject("Main Camera");
        o.tag = "MainCamera";
        o.AddComponent<Camera>().backgroundColor = kBackground;
    }

    // Leaves size unset, so the picture is drawn at its own size unless the test sets one.
    SpriteRenderer& sprite(const char* path, Vec2 at, Color tint = kWhite) {
        GameObject& o = e.CreateObject(path);
        o.setPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.spritePath = path;
        r.color = tint;
        return r;
    }

    // Takes a screenshot and reads it back from the written file.
    void take() {
        std::string file = (dir.path / "shot.png").string();
        ASSERT_TRUE(e.renderer().screenshot(file));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // Brings whatever format the file loaded as to 32 bits a pixel, which colourAt() relies on
        // when it reads the pixels as Uint32.
        shot.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
        // colourAt() works from a fixed centre and scale, so the picture must have the full size.
        ASSERT_EQ(shot->w, Renderer::kWidth);
        ASSERT_EQ(shot->h, Renderer::kHeight);
    }

    // The screenshot's pixel under a world point of the default camera at the origin.
    ::testing::AssertionResult colourAt(Vec2 world, Color want) {
        // 100 pixels to a unit from the centre at (360, 640), with y running down the picture:
        // world (1, 2) is pixel (460, 440).
        int x = static_cast<int>(360 + world.x * 100), y = static_cast<int>(640 - world.y * 100);
        // The pitch is in bytes and may include padding, so a row's length comes from it and not
        // from the width.
        auto px = static_cast<const Uint32*>(shot->pixels)[y * (shot->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(px, shot->format, &r, &g, &b);
        // Allows 8 steps of 255 for rounding and blending. Alpha is not compared.
        auto near = [](Uint8 got, float w) { return std::abs(got - w * 255.f) <= 8.f; };
        if (near(r, want.r) && near(g, want.g) && near(b, want.b)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "at (" << world.x << ", " << world.y << ") pixel (" << x << ", " << y
                                             << ") is " << int(r) << "," << int(g) << "," << int(b);
    }
};

TEST_F(RenderTest, ScreenshotShowsTheSpriteWhereItIs) {
    sprite("Sprites/tall", {1, 2}, kRed);  // 0.5 x 1 units around (1, 2)
    take();
    EXPECT_TRUE(colourAt({1, 2}, kRed));
    EXPECT_TRUE(colourAt({1.2f, 2.4f}, kRed));
    // The sprite covers x 0.75 to 1.25 and y 1.5 to 2.5. This point and the next two lie just
    // outside its left, top and bottom edges.
    EXPECT_TRUE(colourAt({0.7f, 2}, kBackground));
    EXPECT_TRUE(colourAt({1, 2.6f}, kBackground));
    EXPECT_TRUE(colourAt({1, 1.4f}, kBackground));
    EXPECT_TRUE(colourAt({-2, -3}, kBackground));
}

// The four colours are those expected at the corners of the screen after all turning and flipping,
// not those of the picture's own corners.
struct OrientationCase {
    const char* name;
    bool flipX, flipY;
    float rotation;
    Vec2 scale, size;  // either makes the 1 x 1 unit picture 2 x 2 units
    Color upperLeft, upperRight, lowerLeft, lowerRight;
};

TEST_F(RenderTest, FlipsRotationAndSizeKeepThePictureTheRightWayRound) {
    const Vec2 one{1, 1}, two{2, 2}, natural{};
    // Flips act on the picture before it turns. For the clockwise case, flipX gives green red over
    // white blue; the quarter turn then brings the lower left, white, to the upper left and green
    // to the upper right. A half turn with y mirrored comes to the same as flipX.
    const OrientationCase cases[] = {
        {"plain", false, false, 0, two, natural, kRed, kGreen, kBlue, kWhite},
        {"sized", false, false, 0, one, two, kRed, kGreen, kBlue, kWhite},
        {"flipX", true, false, 0, two, natural, kGreen, kRed, kWhite, kBlue},
        {"flipY", false, true, 0, two, natural, kBlue, kWhite, kRed, kGreen},
        {"mirrored by scale", false, false, 0, {-2, 2}, natural, kGreen, kRed, kWhite, kBlue},
        {"turned a quarter anticlockwise", false, false, 90, two, natural, kGreen, kWhite, kRed, kBlue},
        {"turned a quarter clockwise and flipped", true, false, -90, two, natural, kWhite, kGreen, kBlue, kRed},
        {"turned half and mirrored upside down", false, false, 180, {2, -2}, natural, kGreen, kRed, kWhite, kBlue},
        {"turned a little", false, false, 30, two, natural, kRed, kGreen, kBlue, kWhite},
        {"turned a little and flipped", false, true, -30, two, natural, kBlue, kWhite, kRed, kGreen},
    };
    SpriteRenderer& r = sprite("Sprites/quadrants", {0, 0});  // 1 x 1 unit: red green / blue white
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r.flipX = c.flipX;
        r.flipY = c.flipY;
        r.gameObject().setRotation(c.rotation);
        r.gameObject().setLocalScale(c.scale);
        r.size = c.size;
        take();
        EXPECT_TRUE(colourAt({-0.5f, 0.5f}, c.upperLeft));
        EXPECT_TRUE(colourAt({0.5f, 0.5f}, c.upperRight));
        EXPECT_TRUE(colourAt({-0.5f, -0.5f}, c.lowerLeft));
        EXPECT_TRUE(colourAt({0.5f, -0.5f}, c.lowerRight));
        // Only for upright squares, which end at 1. A square turned by 30 degrees reaches 1 / cos
        // 30 = 1.15 straight up, so it would cover this point.
        if (std::fmod(c.rotation, 90.f) == 0.f) {
            EXPECT_TRUE(colourAt({0, 1.1f}, kBackground));
        }
    }
}

TEST_F(RenderTest, SkewedByAParentStillCoversItsCorners) {
    GameObject& parent = e.CreateObject("stretched");
    parent.setLocalScale({4, 1});
    SpriteRenderer& r = sprite("Sprites/quadrants", {0, 0});
    r.gameObject().setParent(&parent, false);
    r.gameObject().setLocalRotation(45);  // a diamond stretched sideways: no longer a rectangle
    take();
    // Local corners: upper-left (-0.5, 0.5) turns to (-0.707, 0) and stretches to (-2.83, 0).
    EXPECT_TRUE(colourAt({-2.4f, 0.f}, kRed));
    EXPECT_TRUE(colourAt({2.4f, 0.f}, kWhite));
    EXPECT_TRUE(colourAt({0.f, 0.55f}, kGreen));
    EXPECT_TRUE(colourAt({0.f, -0.55f}, kBlue));
    // The diamond covers |x| / 2.83 + |y| / 0.707 up to 1. This point gives about 1.56, so it is
    // outside, yet a plain rectangle round the corners would cover it.
    EXPECT_TRUE(colourAt({-2.4f, 0.5f}, kBackground));
}

struct SortCase {
    int redOrder, blueOrder;
    Color onTop;
};

TEST_F(RenderTest, SortingOrderThenCreationDecidesWhatIsOnTop) {
    // The equal pair goes to blue because it was made later; the negative pair shows that -5 lies
    // above -6.
    const SortCase cases[] = {{0, 1, kBlue}, {1, 0, kRed}, {0, 0, kBlue}, {-5, -6, kRed}};
    SpriteRenderer& red = sprite("Sprites/tall", {0, 0}, kRed);
    SpriteRenderer& blue = sprite("Sprites/tall", {0, 0}, kBlue);  // made later
    for (const auto& c : cases) {
        red.sortingOrder = c.redOrder;
        blue.sortingOrder = c.blueOrder;
        take();
        EXPECT_TRUE(colourAt({0, 0}, c.onTop)) << c.redOrder << " vs " << c.blueOrder;
    }
}

// A component of the game's own kind: it knows no camera, only world units.
class Marker : public RendererComponent {
public:
    // The box round the triangle that draw() makes, as lower-left corner and size. Change the two
    // together.
    Rect bounds() const override {
        Vec2 p = gameObject().position();
        return {p.x - 0.3f, p.y - 0.3f, 0.6f, 0.6f};
    }
    // Passes the states on as they came: they carry the camera's view, so the corners can stay in
    // world units.
    void draw(RenderTarget& target, const RenderStates& states) override {
        Vec2 p = gameObject().position();
        Rgba red{255, 0, 0, 255};
        const Vertex triangle[3] = {{{p.x - 0.3f, p.y - 0.3f}, red, {}}, {{p.x + 0.3f, p.y - 0.3f}, red, {}},
                                    {{p.x, p.y + 0.3f}, red, {}}};
        target.drawTriangles(triangle, states);
    }
};

TEST_F(RenderTest, AComponentDrawsInWorldUnitsThroughTheTarget) {
    GameObject& o = e.CreateObject("marker");
    o.setPosition({1.5f, -2.f});
    o.AddComponent<Marker>();
    take();
    EXPECT_TRUE(colourAt({1.5f, -2.f}, kRed));
    EXPECT_TRUE(colourAt({1.5f, -1.6f}, kBackground));
    EXPECT_TRUE(colourAt({2.f, -2.f}, kBackground));
}

TEST_F(RenderTest, ConcavePolygonLeavesItsNotchEmpty) {
    // A U, 4 x 4 units, open at the top; drawn in both windings.
    std::vector<Vec2> u{{-2, -2}, {2, -2}, {2, 2}, {1, 2}, {1, -1}, {-1, -1}, {-1, 2}, {-2, 2}};
    GameObject& o = e.CreateObject("U");
    // Moves the U off the origin, so a polygon drawn without its object's position would fail. The
    // notch, local x -1 to 1, runs from -0.5 to 1.5 in the world.
    o.setPosition({0.5f, 0});
    auto& poly = o.AddComponent<PolygonRenderer>();
    poly.color = kGreen;
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "clockwise" : "anticlockwise");
        poly.points = u;
        // The points are listed anticlockwise, so reversing them gives the other winding of the
        // same shape.
        if (reversed) std::reverse(poly.points.begin(), poly.points.end());
        take();
        EXPECT_TRUE(colourAt({0.5f, 1}, kBackground));    // inside the notch
        EXPECT_TRUE(colourAt({0.5f, -0.5f}, kBackground));
        EXPECT_TRUE(colourAt({-1, 1.5f}, kGreen));       // left arm
        EXPECT_TRUE(colourAt({2, 1.5f}, kGreen));        // right arm
        EXPECT_TRUE(colourAt({0.5f, -1.5f}, kGreen));    // bottom
        EXPECT_TRUE(colourAt({-1.7f, 0}, kBackground));  // left of it
    }
}

TEST_F(RenderTest, PolygonTextureRepeatsAcrossIt) {
    GameObject& o = e.CreateObject("ground");
    auto& poly = o.AddComponent<PolygonRenderer>();
    poly.points = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    poly.spritePath = "Sprites/quadrants";  // one repeat per unit
    take();
    EXPECT_TRUE(colourAt({0.25f, 0.75f}, kRed));
    // Repeats are counted from the polygon's origin: (1.25, 1.75) lies at (0.25, 0.75) within its
    // repeat, the same red quarter as the point above.
    EXPECT_TRUE(colourAt({1.25f, 1.75f}, kRed));
    EXPECT_TRUE(colourAt({1.75f, 0.25f}, kWhite));
    EXPECT_TRUE(colourAt({0.25f, 1.25f}, kBlue));
    EXPECT_TRUE(colourAt({1.75f, 1.75f}, kGreen));
    // The scale is in units per repeat, so (0.5, 1.5) now lies at (0.25, 0.75) of the one repeat
    // and is red.
    poly.textureScale = 2.f;  // one repeat over the whole square
    take();
    EXPECT_TRUE(colourAt({0.5f, 1.5f}, kRed));
    EXPECT_TRUE(colourAt({1.5f, 0.5f}, kWhite));
    // A quarter turn takes (x, y) to (-y, x), so the red point (0.5, 1.5) moves to (-1.5, 0.5).
    o.setRotation(90);  // the texture turns with the polygon
    take();
    EXPECT_TRUE(colourAt({-1.5f, 0.5f}, kRed));
    EXPECT_TRUE(colourAt({-0.5f, 1.5f}, kWhite));
    EXPECT_TRUE(colourAt({-1.5f, 1.5f}, kGreen));
    EXPECT_TRUE(colourAt({-0.5f, 0.5f}, kBlue));
}

TEST_F(RenderTest, NothingToDrawStillGivesAPicture) {
    // Neither object has anything to show: this path has no picture, and the two points below
    // enclose no area. The screenshot must succeed all the same.
    sprite("Sprites/nothing_here", {0, 0}, kRed);
    GameObject& empty = e.CreateObject("empty polygon");
    empty.AddComponent<PolygonRenderer>().points = {{0, 0}, {1, 1}};
    take();
    EXPECT_TRUE(colourAt({0, 0}, kBackground));
    e.Destroy(*e.Find("Main Camera"));
    e.Frame();
    take();
    EXPECT_TRUE(colourAt({0, 0}, Color::black()));
}

TEST_F(RenderTest, ScreenshotToAnUnwritablePlaceFailsWithALine) {
    testing::internal::CaptureStderr();
    // The folder doesn't exist, so the file can't be created. The call must return false and name
    // the file on stderr.
    EXPECT_FALSE(e.renderer().screenshot((dir.path / "no_such_folder" / "shot.png").string()));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("shot.png"), std::string::npos);
}

}  // namespace

// A picture that fills much of the screen is copied from one kept at its size: it must come out
// the right way round and tinted, as the smaller ones do.
TEST_F(RenderTest, LargePictureKeptAtItsSizeStillFlipsAndTints) {
    struct Case {
        const char* name;
        bool flipX, flipY;
        Color tint, upperLeft, lowerRight;
    };
    const Color dimRed{0.5f, 0, 0, 1};
    // A tint multiplies the picture's colours, so white at half tint is 0.5. The see-through case
    // mixes half the picture with half the 0.2 background: red becomes 0.5 + 0.1 = 0.6, and its
    // green and blue 0.1.
    const Case cases[] = {
        {"plain", false, false, kWhite, kRed, kWhite},
        {"flipX", true, false, kWhite, kGreen, kBlue},
        {"flipY", false, true, kWhite, kBlue, kGreen},
        {"tinted", false, false, {0.5f, 0.5f, 0.5f, 1}, dimRed, {0.5f, 0.5f, 0.5f, 1}},
        {"see-through", false, false, {1, 1, 1, 0.5f}, {0.6f, 0.1f, 0.1f, 1}, {0.6f, 0.6f, 0.6f, 1}},
    };
    SpriteRenderer& r = sprite("Sprites/quadrants", {0, 0});
    r.size = {5, 5};  // 500 x 500 pixels
    // One renderer goes through all the cases, so a picture kept for one flip or tint must not
    // turn up in the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        r.flipX = c.flipX;
        r.flipY = c.flipY;
        r.color = c.tint;
        take();
        EXPECT_TRUE(colourAt({-1.5f, 1.5f}, c.upperLeft));
        EXPECT_TRUE(colourAt({1.5f, -1.5f}, c.lowerRight));
        EXPECT_TRUE(colourAt({0, 2.7f}, kBackground));
        EXPECT_TRUE(colourAt({2.7f, 0}, kBackground));
    }
}

// A full-screen colour at a low alpha over the background looks the same laid on the background
// picture and the clear colour as wash: pixel for pixel where nothing else is drawn.
TEST_F(RenderTest, WashOnTheBackgroundLooksLikeAFullScreenTint) {
    const Color glow{1.f, 0.9f, 0.6f, 0.04f};
    SpriteRenderer& back = sprite("Sprites/quadrants", {0, 0});
    // 600 x 1000 pixels, which leaves bare clear colour round the picture. Both kinds of wash are
    // then put to the test.
    back.size = {6, 10};
    auto pixels = [&] {
        take();
        const auto* p = static_cast<const Uint32*>(shot->pixels);
        // Copied out of the surface, because the next take() frees it.
        return std::vector<Uint32>(p, p + shot->h * (shot->pitch / 4));
    };

    GameObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& overlay = e.CreateObject("glow", &canvas);
    overlay.AddComponent<RectTransform>().stretch();
    overlay.AddComponent<Image>().color = glow;
    std::vector<Uint32> blended = pixels();

    overlay.setActive(false);
    // The sprite and the clear colour each need the wash: the sprite hides only part of the
    // screen, and the full-screen overlay tinted both.
    back.wash = glow;
    e.renderer().clearWash = glow;
    std::vector<Uint32> washed = pixels();

    ASSERT_EQ(blended.size(), washed.size());
    int worst = 0, differ = 0;
    for (std::size_t i = 0; i < blended.size(); ++i) {
        int d = 0;
        // Compares blue, green and red, at bits 0, 8 and 16, and skips alpha. The shift binds
        // tighter than the mask, so each channel is moved down before it is cut to 8 bits.
        for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int(blended[i] >> shift & 255) - int(washed[i] >> shift & 255)));
        worst = std::max(worst, d);
        differ += d > 0;
    }
    // Mixing in another order may round differently, so a channel may be one step off, but in
    // fewer than one pixel in a hundred.
    EXPECT_LE(worst, 1);
    EXPECT_LT(differ, static_cast<int>(blended.size()) / 100);

    back.wash = Color::clear();
    e.renderer().clearWash = Color::clear();
    // With both washes cleared, the plain colours must come back, on the picture and above its top
    // edge at y 5.
    take();
    EXPECT_TRUE(colourAt({-1.5f, 2.f}, kRed));
    EXPECT_TRUE(colourAt({0, 5.5f}, kBackground));
}

// A backdrop is kept in a picture with its still neighbours; whatever changes (it moves, takes
// another tint, something is drawn between two backdrops) shows in the next frame, and what is
// drawn over it still lands on top.
TEST_F(RenderTest, ABackdropKeptInAPictureShowsEachChange) {
    SpriteRenderer& back = sprite("Sprites/tall", {1, 2}, kRed);
    back.backdrop = true;
    SpriteRenderer& front = sprite("Sprites/tall", {-1, 0}, kBlue);
    front.sortingOrder = 5;
    for (int i = 0; i < 3; ++i) take();  // drawn straight, then the picture made, then copied
    // Of the two sprites only the backdrop is copied from a kept picture.
    EXPECT_EQ(e.renderer().stillLayers()->lastFrame().copied, 1);
    EXPECT_TRUE(colourAt({1, 2}, kRed));
    EXPECT_TRUE(colourAt({-1, 0}, kBlue));

    // Puts the backdrop right under the front sprite, so one frame tests both that the old place
    // is bare and that the order still holds.
    back.gameObject().setPosition({-1, 0});
    take();
    EXPECT_TRUE(colourAt({1, 2}, kBackground)) << "the old picture shows";
    EXPECT_TRUE(colourAt({-1, 0}, kBlue)) << "the backdrop came over what is drawn after it";
    // Uncovers the backdrop, so that its new tint can be read at the same point.
    front.gameObject().setActive(false);
    back.color = kGreen;
    // Three frames again pass through drawing straight, making the picture and copying it; the new
    // tint must show in each, not only once things have settled.
    for (int i = 0; i < 3; ++i) {
        take();
        EXPECT_TRUE(colourAt({-1, 0}, kGreen)) << "frame " << i;
    }
    // After the changes the backdrop is back to being copied rather than drawn anew.
    EXPECT_EQ(e.renderer().stillLayers()->lastFrame().copied, 1);
}
