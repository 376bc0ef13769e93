// The small UI pieces on an engine of their own: what each shows, frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <SDL_image.h>

#include "../platform/TestEngine.h"
#include "meta/DeActicePanel.h"
#include "meta/MenuBuild.h"
#include "meta/ShowCoins.h"
#include "meta/ShowHearts.h"
#include "meta/cambiarColorBarra.h"
#include "meta/screenshot.h"
#include "meta/toastMessage.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "play/Utils.h"

namespace {

// Members are built in the order they are declared, so the data folder comes before the engine
// configured with its path, and the canvas after the engine that makes it. The constructor body
// attaches Utils once all three exist, and the destructor body detaches it while the engine is
// still alive.
class UiPieces : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    engine::Engine e{enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR)};
    engine::GameObject& canvas = menu::canvasRoot(e, "Canvas", 0);

    UiPieces() { Utils::Attach(e); }
    ~UiPieces() override { Utils::Detach(); }

    engine::Text& label(const std::string& name) {
        // The caption starts out empty, so text found in it later was put there by the component
        // under test.
        return menu::caption(menu::uiObject(e, name, canvas, {0.5f, 0.5f}, {}, {200.f, 60.f}), "", 30,
                             engine::Color::white());
    }
};

TEST_F(UiPieces, CountersFollowTheCoinsAndTheHeartsInTheNextFrame) {
    Utils::state().currentCoin = 120;
    engine::Text& coins = label("coins");
    coins.gameObject().AddComponent<ShowCoins>();
    engine::Text& hearts = label("hearts");
    hearts.gameObject().AddComponent<ShowHearts>();
    e.Frame();
    EXPECT_EQ(coins.text, "120");
    // The test sets no hearts before this frame, so 3 is the count Utils starts with.
    EXPECT_EQ(hearts.text, "3");
    Utils::state().currentCoin = 420;
    Utils::state().currentHearts = 1;
    e.Frame();
    EXPECT_EQ(coins.text, "420");
    EXPECT_EQ(hearts.text, "1");
}

TEST_F(UiPieces, AToastFadesInHoldsAndFadesOut) {
    engine::Text& text = label("toast");
    text.setEnabled(false);
    auto& toast = text.gameObject().AddComponent<toastMessage>();
    toast.txt = &text;
    e.Frame();
    toast.showToast("Link copied");
    // The checks fall at about 0.25, 1.75, 2.75 and 3.1 s after showToast. With 0.5 s in, 2 s held
    // and 0.5 s out, that is half way in, inside the hold, half way out and past the end.
    enginetest::runFor(e, 0.25);
    EXPECT_TRUE(text.enabled());
    EXPECT_EQ(text.text, "Link copied");
    EXPECT_NEAR(text.color.a, 0.5f, 0.1f) << "half way in";
    EXPECT_EQ(text.color.r, 0.f);
    enginetest::runFor(e, 1.5);
    EXPECT_FLOAT_EQ(text.color.a, 1.f);
    enginetest::runFor(e, 1.0);  // 2.75 s in: fading out
    EXPECT_TRUE(text.enabled());
    EXPECT_LT(text.color.a, 1.f);
    enginetest::runFor(e, 0.35);  // past 0.5 + 2 + 0.5
    EXPECT_FALSE(text.enabled());
    // The red of 0 seen during the toast is gone: the label has the white it was made with.
    EXPECT_EQ(text.color, engine::Color::white());
}

TEST_F(UiPieces, APanelHidesItselfAndABarTakesItsGreen) {
    engine::GameObject& panel = menu::uiObject(e, "panel", canvas, {0.5f, 0.5f}, {}, {100.f, 100.f});
    auto& hide = panel.AddComponent<DeActicePanel>();
    engine::GameObject& bar = menu::uiObject(e, "bar", canvas, {0.5f, 0.5f}, {}, {100.f, 20.f});
    auto& image = bar.AddComponent<engine::Image>();
    bar.AddComponent<cambiarColorBarra>();
    e.Frame();
    EXPECT_EQ(image.color, cambiarColorBarra::kBarColor);
    hide.Hide();
    // No frame runs between the call and this check, so Hide has to act at once.
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(UiPieces, TheScreenshotAidWritesTwiceTheScreenIntoTheDataFolder) {
    auto& shot = e.CreateObject("shot").AddComponent<screenshot>();
    // The folder is read afresh on each call. Searching with rfind from position 0 can match only
    // at the start of the name, which makes it a prefix test.
    auto shots = [this] {
        std::vector<std::filesystem::path> found;
        for (auto& entry : std::filesystem::directory_iterator(dir.path))
            if (entry.path().filename().string().rfind("shot_", 0) == 0) found.push_back(entry.path());
        return found;
    };
    e.Frame();
    EXPECT_TRUE(shots().empty()) << "no key, no request: no shot";
    shot.TakeAShot = true;
    e.Frame();
    EXPECT_FALSE(shot.TakeAShot) << "one shot per request";
    // This has to be an ASSERT, because front() on an empty list is undefined.
    ASSERT_EQ(shots().size(), 1u);
    std::filesystem::path file = shots().front();
    EXPECT_EQ(file.extension(), ".png");
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 1440);
    EXPECT_EQ(picture->h, 2560);
    SDL_FreeSurface(picture);
}

}  // namespace
