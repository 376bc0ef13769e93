#include <gtest/gtest.h>

#include <string>

#include "../platform/TestEngine.h"
#include "ads/PubliController.h"
#include "ads/PubliObject.h"
#include "ads/PubliSetup.h"
#include "app/Game.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UISystem.h"
#include "play/Utils.h"

namespace {

bool under(const engine::GameObject& o, const engine::GameObject& ancestor) {
    for (const engine::GameObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// The menu shows a banner across the bottom of the screen: a player must still reach every button
// of the menu, the world map and the level grid (the arcade button and the page buttons once lay
// under it).
TEST(BannerLayout, NoButtonOfTheMenuLiesUnderTheBanner) {
    enginetest::TempDir dir;
    engine::Engine e(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
    app::registerGame(e, nullptr);
    PubliSetup::state().defaultPlan = true;
    // As the game starts: the ad controller comes with the first scene and sees the menu load.
    e.RegisterScene("Boot", [](engine::Engine& en) { buildPubliController(en); });
    e.StartScene("Boot");
    e.Frame();
    e.LoadScene("MainMenu");
    enginetest::runFor(e, 2.0);

    engine::GameObject* banner = e.Find("demoAdBanner");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->activeInHierarchy()) << "the menu shows no banner";
    auto strip = e.ui().screenRect(*banner);
    ASSERT_TRUE(strip.has_value());

    for (const char* panel : {"", "LevelPanel", "panelLevels"}) {
        if (*panel) {
            engine::GameObject* p = nullptr;
            for (const auto& o : e.objects())
                if (o->name == panel && !o->destroyed()) p = o.get();
            ASSERT_NE(p, nullptr) << panel;
            p->setActive(true);
        }
        e.Frame();
        int seen = 0;
        for (const auto& owned : e.objects()) {
            engine::GameObject& o = *owned;
            if (o.destroyed() || !o.activeInHierarchy() || !o.GetComponent<engine::Button>() || under(o, *banner)) continue;
            auto r = e.ui().screenRect(o);
            if (!r) continue;
            ++seen;
            EXPECT_LE(r->y + r->h, strip->y) << (*panel ? panel : "menu") << ": " << o.name << " reaches "
                                              << r->y + r->h << " px, the banner starts at " << strip->y;
        }
        EXPECT_GT(seen, 0) << panel;
    }
    Utils::Detach();
}

}  // namespace
