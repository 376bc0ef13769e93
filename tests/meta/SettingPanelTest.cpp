/*
 * Drives the settings popup inside a running play scene and checks its effects on the game's
 * state, the audio players, the clipboard and the trace. A test calls start(), then panel() to
 * open the popup through the gear, and then presses buttons by name. Calling start() again in the
 * same test builds a new engine on the same folder, so what is seen afterwards has come through
 * the settings store.
 */
#include <gtest/gtest.h>

#include <string>

#include "MetaScene.h"
#include "meta/SettingPanel.h"
#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Text.h"
#include "play/Utils.h"

namespace {

using metatest::MetaScene;

class Settings : public MetaScene {
protected:
    SettingPanel& panel() {
        run(1.0);  // the loading overlay covers the screen until the level plays
        press("btnSetting");
        run(0.4);
        auto* p = engine->Find("SettingPanel");
        EXPECT_NE(p, nullptr) << "the gear opens the settings";
        return *p->GetComponent<SettingPanel>();
    }
    // Find() gives null for a hidden object, so the switch is read from which of its two pictures
    // is showing: for "Sound", gSoundOn or gSoundOff. Both or neither showing fails the test.
    bool on(const std::string& name) {
        bool shownOn = engine->Find("g" + name + "On") != nullptr;
        bool shownOff = engine->Find("g" + name + "Off") != nullptr;
        EXPECT_NE(shownOn, shownOff) << name << ": exactly one look";
        return shownOn;
    }
};

// The four switches are pressed as a player would, and a second run on the same data folder
// shows and uses what the first one left.
TEST_F(Settings, SwitchesAreKeptAcrossARestart) {
    start();
    panel();
    EXPECT_FALSE(on("Quality"));
    EXPECT_TRUE(on("Sound"));
    EXPECT_TRUE(on("Music"));
    EXPECT_FALSE(on("Vibrate"));
    // press() runs the game for 0.1 s after each tap, so one switch has reacted before the next is
    // touched.
    for (const char* b : {"btnQuality", "btnSound", "btnMusic", "btnVibrate"}) press(b);
    EXPECT_TRUE(on("Quality"));
    EXPECT_FALSE(on("Sound"));
    EXPECT_FALSE(on("Music"));
    EXPECT_TRUE(on("Vibrate"));
    EXPECT_TRUE(engine->audio().effects().mute);
    EXPECT_TRUE(engine->audio().music().mute);

    start();
    // These flags are read before the popup opens, so they show what the start itself loaded, not
    // something the panel set.
    EXPECT_TRUE(Utils::state().useMediumImage);
    EXPECT_FALSE(Utils::state().isSoundOn);
    EXPECT_FALSE(Utils::state().isMusicOn);
    EXPECT_TRUE(Utils::state().isVibrateOn);
    EXPECT_TRUE(engine->audio().music().mute) << "the music starts muted";
    panel();
    EXPECT_TRUE(on("Quality"));
    EXPECT_FALSE(on("Sound"));
    EXPECT_FALSE(on("Music"));
    EXPECT_TRUE(on("Vibrate"));
    // events() reads the current run's trace file, so clicks from before the restart do not count
    // here.
    EXPECT_TRUE(effectClips().empty()) << "sound is off: the clicks are not heard";
    press("btnSound");
    EXPECT_TRUE(on("Sound"));
    start();
    EXPECT_TRUE(Utils::state().isSoundOn);
}

TEST_F(Settings, ShareCopiesTheStoreLinkAndSaysSo) {
    start();
    panel();
    press("btnShare");
    EXPECT_EQ(engine->device().clipboard(), SettingPanel::kStoreLink);
    ASSERT_NE(engine->Find("toast"), nullptr);
    EXPECT_EQ(engine->Find("toastText")->GetComponent<engine::Text>()->text, "Link copied");
    run(2.1);
    EXPECT_EQ(engine->Find("toast"), nullptr) << "the toast hides again";
}

TEST_F(Settings, RateAndPrivacyOpenTheirLinksAndTheConsentButtonStaysHidden) {
    start();
    panel();
    press("btnRate");
    press("btnPrivacy");
    auto opened = events("open_url");
    // This stops the test before the indexing below if a link is missing.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0]["url"], SettingPanel::kMarketLink);
    EXPECT_EQ(opened[1]["url"], SettingPanel::kPrivacyPolicy);
    EXPECT_EQ(engine->Find("btnAdSettings"), nullptr);
}

TEST_F(Settings, ShowsTheVersionAndClosesWithItsAnimation) {
    start("es");
    panel();
    EXPECT_EQ(engine->Find("txtVersion")->GetComponent<engine::Text>()->text, SettingPanel::versionText());
    // rfind() with position 0 can match at the start alone, so this is a prefix test.
    EXPECT_EQ(SettingPanel::versionText().rfind("Version ", 0), 0u);
    EXPECT_EQ(engine->Find("txtSound")->GetComponent<engine::Text>()->text, "SONIDO");
    EXPECT_EQ(engine->Find("txtVibrate")->GetComponent<engine::Text>()->text, "VIBRACIÓN");
    press("btnClose");
    run(0.3);
    EXPECT_EQ(engine->Find("SettingPanel"), nullptr);
}

}  // namespace
