/*
 * Tests the UI from layout through pointer input to drawn pixels, on a headless engine with a 720
 * x 1280 screen. Tests build objects under a canvas, queue pointer events and run frames so that
 * the UI handles them, then check rectangles, click counts or colours. Drawing goes to an
 * offscreen surface whose pixels are read back directly. Two directions of y meet here: anchors,
 * pivots and positions count upwards, while screen rectangles, pointer positions and pixels count
 * downwards from the top.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/RichText.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "platform/UISystem.h"
#include "TestEngine.h"

using namespace engine;

namespace {

// Filled by position in the tables below, so the order of the fields matters. Anchors are
// fractions of the parent and the pivot a fraction of the object itself, with (0, 0) at the bottom
// left.
struct Anchored {
    Vec2 anchorMin, anchorMax, pivot, position, size;
};

// An offscreen SDL renderer at the logical screen size; needs no display.
struct Offscreen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    // Stays null when the surface could not be made, which is why the drawing tests assert on the
    // renderer first.
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~Offscreen() {
        // The renderer draws into the surface, so it has to go first.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    void clear() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    SDL_Color at(int x, int y) const {
        // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a
        // pixel to step whole rows. The caller keeps x and y inside the surface.
        Uint32 px = static_cast<Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(px, surface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Visits all pixels of the screen; the predicate's bool adds 0 or 1.
    int count(bool (*pred)(SDL_Color)) const {
        int n = 0;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) n += pred(at(x, y));
        return n;
    }
};

class UITest : public ::testing::Test {
protected:
    Offscreen screen;  // outlives the engine, whose labels hold textures of it
    enginetest::TempDir dir;
    Engine engine{enginetest::headlessConfig(dir.path)};
    // Initialised by a member function that uses the engine, so it must stay declared after it.
    GameObject& canvas = makeCanvas("Canvas", 0);

    GameObject& makeCanvas(const std::string& name, int order) {
        GameObject& o = engine.CreateObject(name);
        o.AddComponent<Canvas>().sortingOrder = order;
        return o;
    }
    // The object gets its parent on creation and its layout values at once, so its rectangle can
    // be asked for without running a frame.
    GameObject& node(const std::string& name, GameObject& parent, const Anchored& a) {
        GameObject& o = engine.CreateObject(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = a.anchorMin;
        rt.anchorMax = a.anchorMax;
        rt.pivot = a.pivot;
        rt.anchoredPosition = a.position;
        rt.sizeDelta = a.size;
        return o;
    }
    // Anchors and pivot in the middle: with no offset the box is centred on its parent, and a
    // positive y moves it up.
    GameObject& box(const std::string& name, GameObject& parent, Vec2 size, Vec2 position = {}) {
        return node(name, parent, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, position, size});
    }
    // One event per frame, as a finger would give them.
    void press(Vec2 p) { engine.input().queuePress(p); engine.Frame(); }
    void move(Vec2 p) { engine.input().queueMove(p); engine.Frame(); }
    void release(Vec2 p) { engine.input().queueRelease(p); engine.Frame(); }
    // Takes two frames, one for the press and one for the release.
    void tap(Vec2 down, Vec2 up) { press(down); release(up); }
};

void expectRect(const std::optional<Rect>& r, const Rect& want) {
    // A fatal check, since the lines below read the value. It leaves this helper only; the calling
    // test goes on.
    ASSERT_TRUE(r.has_value());
    EXPECT_FLOAT_EQ(r->x, want.x);
    EXPECT_FLOAT_EQ(r->y, want.y);
    EXPECT_FLOAT_EQ(r->w, want.w);
    EXPECT_FLOAT_EQ(r->h, want.h);
}

// ---- layout ----

struct LayoutCase {
    const char* name;
    bool nested;  // inside a 200 x 100 box at the centre of the screen, else on the canvas
    Anchored a;
    Rect want;
};

TEST_F(UITest, AnchoredRectanglesAreLaidOutAgainstTheParent) {
    // The size is the span between the anchors plus the size field: with margins, 720 - 40 = 680
    // wide, and the centred pivot splits the 40 into 20 on each side. For the top-left corner, a
    // position of -20 means 20 down from the top, so y is 20. "nested right middle" hangs by its
    // right edge from the parent's at 460, so it starts at 460 - 50 = 410.
    const LayoutCase cases[] = {
        {"stretch", false, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}}, {0, 0, 720, 1280}},
        {"stretch with margins", false, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -60}}, {20, 30, 680, 1220}},
        {"centre", false, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}}, {260, 590, 200, 100}},
        {"centre moved up and right", false, {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 50}, {200, 100}},
         {270, 540, 200, 100}},
        {"top-left corner", false, {{0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}}, {10, 20, 100, 50}},
        {"bottom-right corner", false, {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}}, {610, 1220, 100, 50}},
        {"top bar", false, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}}, {0, 0, 720, 120}},
        {"nested stretch with margins", true, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}}, {270, 600, 180, 80}},
        {"nested right middle", true, {{1, .5f}, {1, .5f}, {1, .5f}, {0, 0}, {50, 50}}, {410, 615, 50, 50}},
        {"nested bottom half", true, {{0, 0}, {1, .5f}, {.5f, .5f}, {0, 0}, {0, 0}}, {260, 640, 200, 50}},
    };
    // Centred, so it lies at (260, 590), the origin for the nested rows.
    GameObject& parent = box("Parent", canvas, {200, 100});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = node(c.name, c.nested ? parent : canvas, c.a);
        expectRect(engine.ui().screenRect(o), c.want);
    }
}

TEST_F(UITest, ScaleShrinksAboutThePivotWithChildren) {
    GameObject& popup = box("Popup", canvas, {200, 100});
    GameObject& inner = node("Inner", popup, {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}});
    // The centre (360, 640) stays put: 200 x 100 at (260, 590) becomes 100 x 50 at (310, 615). The
    // inner box, 180 x 80 unscaled, shrinks with it to 90 x 40.
    popup.setLocalScale({.5f, .5f});
    expectRect(engine.ui().screenRect(popup), {310, 615, 100, 50});
    expectRect(engine.ui().screenRect(inner), {315, 620, 90, 40});
    // 100 up in local terms is 100 less on the screen: 615 becomes 515.
    popup.setLocalPosition({0, 100});  // pixels, y up
    expectRect(engine.ui().screenRect(popup), {310, 515, 100, 50});
}

TEST_F(UITest, ObjectsOutsideACanvasHaveNoScreenRectangle) {
    GameObject& loose = engine.CreateObject("Loose");
    loose.AddComponent<RectTransform>();
    // Its rectangle has no canvas to be measured against, so the result is empty rather than a
    // rectangle of zeros.
    EXPECT_FALSE(engine.ui().screenRect(loose).has_value());
    GameObject& plain = engine.CreateObject("Plain", &canvas);  // no RectTransform: fills its parent
    expectRect(engine.ui().screenRect(plain), Canvas::screen());
}

// ---- buttons ----

struct ClickCase {
    const char* name;
    // What lies over the button: the first enumerator is no cover, and the last is a child of the
    // button instead of a separate image.
    enum Cover { None, Covering, CoveringNotTarget, CoveringInactive, CoveringOnLowerCanvas, CoveringOnHigherCanvas,
                 LabelInside } cover;
    bool interactable;
    Vec2 down, up;
    int clicks;
};

TEST_F(UITest, ButtonsClickOnPressAndReleaseInsideWhenTopmost) {
    // The button spans y 590 to 690, so 900 is well outside it, and also below the cover, which
    // ends at 840.
    const Vec2 centre{360, 640}, outside{360, 900};
    const ClickCase cases[] = {
        {"tap at the centre", ClickCase::None, true, centre, centre, 1},
        {"release outside", ClickCase::None, true, centre, outside, 0},
        {"press outside, release inside", ClickCase::None, true, outside, centre, 0},
        {"not interactable", ClickCase::None, false, centre, centre, 0},
        {"covered by an image", ClickCase::Covering, true, centre, centre, 0},
        {"covered by a non-target image", ClickCase::CoveringNotTarget, true, centre, centre, 1},
        {"covered by an inactive image", ClickCase::CoveringInactive, true, centre, centre, 1},
        {"image on a canvas drawn below", ClickCase::CoveringOnLowerCanvas, true, centre, centre, 1},
        {"image on a canvas drawn above", ClickCase::CoveringOnHigherCanvas, true, centre, centre, 0},
        {"label inside the button", ClickCase::LabelInside, true, centre, centre, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A root per case holds the button and a cover on the same canvas, so destroying it
        // removes both.
        GameObject& root = engine.CreateObject("Root", &canvas);
        GameObject& b = box("Button", root, {200, 100});
        b.AddComponent<Image>();
        auto& button = b.AddComponent<Button>();
        button.interactable = c.interactable;
        int clicks = 0;
        button.AddListener([&] { ++clicks; });
        GameObject* other = nullptr;
        // The main canvas has order 0, so 5 puts the other canvas above it and -5 below.
        if (c.cover == ClickCase::CoveringOnLowerCanvas || c.cover == ClickCase::CoveringOnHigherCanvas)
            other = &makeCanvas("Other", c.cover == ClickCase::CoveringOnHigherCanvas ? 5 : -5);
        if (c.cover != ClickCase::None && c.cover != ClickCase::LabelInside) {
            // Created after the button, so on the same canvas it is the later sibling and lies on
            // top. At 400 x 400 it hides the button completely.
            GameObject& cover = box("Cover", other ? *other : root, {400, 400});
            cover.AddComponent<Image>().raycastTarget = c.cover != ClickCase::CoveringNotTarget;
            cover.setActive(c.cover != ClickCase::CoveringInactive);
        }
        // The label lies over the point that is pressed, yet the click must still count for the
        // button around it.
        if (c.cover == ClickCase::LabelInside) box("Label", b, {100, 40}).AddComponent<Text>().text = "OK";
        tap(c.down, c.up);
        engine.Frame();
        EXPECT_EQ(clicks, c.clicks);
        // Removes the case's objects and runs a frame before the next one; a button left at the
        // same spot would get in the way of the next case's button. The listener also refers to
        // this round's click counter.
        engine.Destroy(root);
        if (other) engine.Destroy(*other);
        engine.Frame();
    }
}

TEST_F(UITest, PointerOverUIOnlyOverPointerTargets) {
    GameObject& panel = box("Panel", canvas, {200, 100});
    auto& img = panel.AddComponent<Image>();
    // The position is queued and takes effect in the following frame.
    engine.input().queueMove({360, 640});
    engine.Frame();
    EXPECT_TRUE(engine.ui().pointerOverUI());
    EXPECT_EQ(engine.ui().raycast({360, 640}), &panel);
    img.raycastTarget = false;
    // No frame runs in between, so the answer must reflect the flag as it is now and not a result
    // kept from the last frame.
    EXPECT_FALSE(engine.ui().pointerOverUI());
    img.raycastTarget = true;
    engine.input().queueMove({10, 10});
    engine.Frame();
    EXPECT_FALSE(engine.ui().pointerOverUI());
}

TEST_F(UITest, ButtonDisabledWhilePressedDoesNotClick) {
    GameObject& b = box("Button", canvas, {200, 100});
    b.AddComponent<Image>();
    auto& button = b.AddComponent<Button>();
    int clicks = 0;
    button.AddListener([&] { ++clicks; });
    press({360, 640});
    EXPECT_TRUE(button.pressed());
    // Off and on again before the release: the button is active and under the pointer by then, so
    // the click can fail to come only because the press was forgotten.
    b.setActive(false);
    b.setActive(true);
    release({360, 640});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UITest, AThrowingHandlerIsReportedAndTheOthersStillRun) {
    GameObject& b = box("Button", canvas, {200, 100});
    b.AddComponent<Image>();
    auto& button = b.AddComponent<Button>();
    int clicks = 0;
    // Added before the counting listener, so that the count shows the exception stopped neither
    // the frame nor the handler after it.
    button.AddListener([] { throw std::runtime_error("boom"); });
    button.AddListener([&] { ++clicks; });
    tap({360, 640}, {360, 640});
    EXPECT_EQ(clicks, 1);
}

// ---- rich text ----

struct RichCase {
    const char* name;
    const char* source;
    // Spans in reading order; empty braces for the colour stand for text outside any colour tag.
    std::vector<TextSpan> want;
};

TEST(RichText, SplitsColourTagsIntoSpans) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // The bytes FF, BC and 01 of the tag in the "level line" case, each divided by 255.
    const Color gold{255 / 255.f, 0xBC / 255.f, 0x01 / 255.f, 1};
    // A tag that is malformed, unknown or without a partner stays in the text as written. A close
    // tag returns to the enclosing colour, so "d" is green again after the blue "c". With two
    // opens and one close, the inner pair takes effect and the outer open is shown. The alpha byte
    // 80 is 128 of 255.
    const RichCase cases[] = {
        {"plain", "Tap to play", {{"Tap to play", {}}}},
        {"empty", "", {}},
        {"one span", "<color=#FF0000>red</color> rest", {{"red", red}, {" rest", {}}}},
        {"level line", "<color=#FFBC01> LEVEL 01</color> SAVE HIM", {{" LEVEL 01", gold}, {" SAVE HIM", {}}}},
        {"nested", "a<color=#00FF00>b<color=#0000ff>c</color>d</color>e",
         {{"a", {}}, {"b", green}, {"c", blue}, {"d", green}, {"e", {}}}},
        {"with alpha", "<color=#FF000080>x</color>", {{"x", Color{1, 0, 0, 128 / 255.f}}}},
        {"bad hex shown", "<color=#12345>x</color>", {{"<color=#12345>x</color>", {}}}},
        {"not hex shown", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", {}}}},
        {"unclosed shown", "<color=#FF0000>open", {{"<color=#FF0000>open", {}}}},
        {"stray close shown", "stray</color>", {{"stray</color>", {}}}},
        {"other tags shown", "<b>bold</b>", {{"<b>bold</b>", {}}}},
        {"angle brackets", "1 < 2 > 0", {{"1 < 2 > 0", {}}}},
        {"one of two unclosed", "<color=#FF0000><color=#00FF00>g</color>",
         {{"<color=#FF0000>", {}}, {"g", green}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares whole lists, so text split into more spans than needed fails as well.
        EXPECT_EQ(parseRichText(c.source), c.want);
    }
}

// ---- drawing ----

bool isRed(SDL_Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }
// The limits leave room for slightly blended pixels. White fails here and in isRed, because its
// other channels are high too.
bool isGreen(SDL_Color c) { return c.g > 200 && c.r < 60 && c.b < 60; }

TEST_F(UITest, TextRendersHeadlessAndIsKeptUntilItChanges) {
    ASSERT_NE(screen.renderer, nullptr);
    GameObject& label = box("Label", canvas, {400, 100});
    auto& text = label.AddComponent<Text>();
    text.text = "Hello";
    // The second argument is the width available for wrapping. The size is read after this call
    // throughout the test, as it belongs to the text as last laid out.
    SDL_Texture* first = text.texture(screen.renderer, 400);
    ASSERT_NE(first, nullptr);
    Vec2 hello = text.size();
    EXPECT_GT(hello.x, 0.f);
    EXPECT_GT(hello.y, 0.f);
    // Same text and width, so the same texture must come back without being rendered again.
    EXPECT_EQ(text.texture(screen.renderer, 400), first);
    text.color.a = 0.5f;  // alpha is applied when drawing
    EXPECT_EQ(text.texture(screen.renderer, 400), first);

    text.text = "<color=#FF0000>Hello</color>";
    ASSERT_NE(text.texture(screen.renderer, 400), nullptr);
    EXPECT_FLOAT_EQ(text.size().x, hello.x);  // the tags take no room

    text.text = "Hello Hello Hello Hello";
    text.texture(screen.renderer, 1000);
    Vec2 oneLine = text.size();
    // Four words cannot fit in twice the width of one, so the text has to break into lines:
    // narrower than before, and higher by more than half a line.
    text.texture(screen.renderer, hello.x * 2);
    Vec2 wrapped = text.size();
    EXPECT_LT(wrapped.x, oneLine.x);
    EXPECT_GT(wrapped.y, oneLine.y * 1.5f);

    text.text.clear();
    // Empty text gives no texture, so null here is not a failure.
    EXPECT_EQ(text.texture(screen.renderer, 400), nullptr);
}

TEST_F(UITest, ColourTagsColourTheirSpansOnScreen) {
    ASSERT_NE(screen.renderer, nullptr);
    GameObject& label = box("Label", canvas, {600, 200});
    auto& text = label.AddComponent<Text>();
    text.fontSize = 60;
    text.color = Color::white();
    text.text = "WWW";
    screen.clear();
    engine.ui().draw(screen.renderer);
    // White letters have full green and blue and so count as not red; this makes sure that red
    // found later comes from the tag.
    EXPECT_EQ(screen.count(isRed), 0);
    text.text = "W<color=#FF0000>WW</color>";
    screen.clear();
    engine.ui().draw(screen.renderer);
    // A loose lower limit, because the exact number of pixels depends on how the font is drawn.
    EXPECT_GT(screen.count(isRed), 100);
}

TEST_F(UITest, FillShowsTheLeftPartOfAnImage) {
    ASSERT_NE(screen.renderer, nullptr);
    GameObject& bar = box("Bar", canvas, {400, 40});  // x 160..560
    auto& img = bar.AddComponent<Image>();
    img.color = {0, 1, 0, 1};
    // The bar starts at x = 160 and a quarter of 400 is 100, so the fill ends at 260. The samples
    // at 255 and 265 lie on either side of that edge.
    img.fillAmount = 0.25f;
    screen.clear();
    engine.ui().draw(screen.renderer);
    EXPECT_TRUE(isGreen(screen.at(170, 640)));
    EXPECT_TRUE(isGreen(screen.at(255, 640)));
    EXPECT_FALSE(isGreen(screen.at(265, 640)));
    EXPECT_FALSE(isGreen(screen.at(550, 640)));

    // Destination and source are cut by the same fraction, 400 to 100 and 200 to 50, so the
    // visible part is cropped and not squeezed.
    Image::Quad q = img.quad({0, 0, 400, 40}, 200, 100);
    EXPECT_FLOAT_EQ(q.dest.w, 100.f);
    EXPECT_FLOAT_EQ(q.source.w, 50.f);
    EXPECT_FLOAT_EQ(q.source.h, 100.f);
    img.fillAmount = 1.f;
    // The fill is back at 1, so the aspect is tested alone. A height of 40 allows a width of 80,
    // and (400 - 80) / 2 = 160 centres it.
    img.preserveAspect = true;  // a 2:1 picture in a 10:1 box is as tall as the box, centred
    q = img.quad({0, 0, 400, 40}, 200, 100);
    EXPECT_FLOAT_EQ(q.dest.w, 80.f);
    EXPECT_FLOAT_EQ(q.dest.h, 40.f);
    EXPECT_FLOAT_EQ(q.dest.x, 160.f);
}

TEST_F(UITest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    ASSERT_NE(screen.renderer, nullptr);
    GameObject& top = makeCanvas("Top", 3);
    // Made before the red box, so it can be on top only because of its canvas's order and not
    // because it came later.
    box("Green", top, {100, 100}).AddComponent<Image>().color = {0, 1, 0, 1};
    box("Red", canvas, {300, 300}).AddComponent<Image>().color = {1, 0, 0, 1};
    // The last sibling and just as large as the red box, so it would cover the red if inactive
    // objects were drawn.
    GameObject& hidden = box("Hidden", canvas, {300, 300});
    hidden.AddComponent<Image>().color = {0, 0, 1, 1};
    hidden.setActive(false);
    screen.clear();
    engine.ui().draw(screen.renderer);
    EXPECT_TRUE(isGreen(screen.at(360, 640)));
    // Red spans x 210 to 510 and green 310 to 410, so 230 shows red alone.
    EXPECT_TRUE(isRed(screen.at(230, 640)));
}

// ---- scroll lists ----

class ScrollRectTest : public UITest {
protected:
    // A 200 x 200 viewport at (260, 540) with 600 pixels of content hanging from its top.
    GameObject& view = box("View", canvas, {200, 200});
    // Anchored across the top edge of the view with its pivot at its own top: as wide as the view,
    // 600 high, and moved by its anchored position.
    GameObject& content = node("Content", view, {{0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 600}});
    // Its initialiser uses the view and the content, so it has to be declared after both.
    ScrollRect& scroll = makeScroll();
    Vec2 centre{360, 640};

    ScrollRect& makeScroll() {
        // The image makes the viewport something the pointer can hit, as the content has no image
        // of its own by default.
        view.AddComponent<Image>();
        auto& s = view.AddComponent<ScrollRect>();
        s.content = &content;
        return s;
    }
    void drag(Vec2 from, Vec2 to) {
        press(from);
        // The halfway move makes the drag arrive over several frames, like a finger's, instead of
        // in one jump.
        move(Vec2::lerp(from, to, 0.5f));
        move(to);
        release(to);
    }
    // Screen y of the content's upper edge: 540 at the top of the list, smaller once scrolled
    // down.
    float contentTop() { return engine.ui().screenRect(content)->y; }
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithinItsBounds) {
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.f);
    // The finger moves up by 100 and the content follows by the full distance, 540 to 440. The
    // scrollable range is 600 - 200 = 400, so the position is 1 - 100 / 400 = 0.75.
    drag(centre, centre - Vec2{0, 100});
    EXPECT_FLOAT_EQ(contentTop(), 440.f);
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.75f);

    drag(centre, centre + Vec2{0, 500});  // past the top
    EXPECT_FLOAT_EQ(contentTop(), 540.f);

    // Five drags of 90 ask for 450, more than the range of 400, so the content stops at 540 - 400
    // = 140.
    drag(centre, centre - Vec2{0, 90});
    drag(centre, centre - Vec2{0, 90});
    drag(centre, centre - Vec2{0, 90});
    drag(centre, centre - Vec2{0, 90});
    drag(centre, centre - Vec2{0, 90});  // past the bottom
    EXPECT_FLOAT_EQ(contentTop(), 140.f);  // content bottom on the viewport bottom
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 0.f);

    drag(centre, centre + Vec2{80, 0});  // horizontal scrolling is off
    expectRect(engine.ui().screenRect(content), {260, 140, 200, 600});
}

TEST_F(ScrollRectTest, NormalizedPositionIsSetAndClamped) {
    scroll.setVerticalNormalizedPosition(0.f);
    EXPECT_FLOAT_EQ(contentTop(), 140.f);
    // 1 is the top and 0 the bottom, so 0.5 is half of the range of 400: 540 - 200 = 340. The 3
    // below is limited to 1.
    scroll.setVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(contentTop(), 340.f);
    scroll.setVerticalNormalizedPosition(3.f);
    EXPECT_FLOAT_EQ(contentTop(), 540.f);
}

TEST_F(ScrollRectTest, SmallContentStaysAtTheTop) {
    // 120 is less than the viewport's 200, which leaves no range to scroll.
    content.GetComponent<RectTransform>()->sizeDelta = {0, 120};
    drag(centre, centre - Vec2{0, 60});
    EXPECT_FLOAT_EQ(contentTop(), 540.f);
    // With y up, -30 would place the top 30 lower, at 570, until the frame puts it back.
    content.GetComponent<RectTransform>()->anchoredPosition = {0, -30};
    engine.Frame();  // clamped again after the content is moved by code
    EXPECT_FLOAT_EQ(contentTop(), 540.f);
}

TEST_F(ScrollRectTest, ADragOverAButtonInTheListIsNotAClick) {
    GameObject& row = node("Row", content, {{0, 1}, {1, 1}, {.5f, 1}, {0, -50}, {0, 100}});  // y 590..690
    row.AddComponent<Image>();
    int clicks = 0;
    row.AddComponent<Button>().AddListener([&] { ++clicks; });
    // The row moves along with the finger: at the release it spans y 550 to 650 and the finger is
    // at 600, still inside. It is the drag that cancels the click, not leaving the button.
    drag(centre, centre - Vec2{0, 40});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(contentTop(), 500.f);  // the drag went to the list
    // Asked for afresh, because the drag has moved the row. A plain tap must click again
    // afterwards.
    Vec2 rowCentre = engine.ui().screenRect(row)->center();
    tap(rowCentre, rowCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, TheViewportClipsTheContent) {
    ASSERT_NE(screen.renderer, nullptr);
    // Makes the viewport's own image invisible, so that the green seen is the content's.
    view.GetComponent<Image>()->color = Color::clear();
    content.AddComponent<Image>().color = {0, 1, 0, 1};
    screen.clear();
    engine.ui().draw(screen.renderer);
    // The viewport ends at y = 740 and the content reaches down to 1140, so both samples lie in
    // the content but just the first in the viewport.
    EXPECT_TRUE(isGreen(screen.at(360, 700)));
    EXPECT_FALSE(isGreen(screen.at(360, 800)));  // content below the viewport
    // A press on the hidden part of the content does not reach it.
    EXPECT_EQ(engine.ui().raycast({360, 800}), nullptr);
}

}  // namespace
