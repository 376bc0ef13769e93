#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace engine {
class Animator;
class ComponentRegistry;
class GameObject;
class Text;
}

// The settings popup: image quality, sound, music and vibration switches kept by the progress
// store, the app's version, and buttons that share the game's store link, rate it and show the
// privacy policy. Showing its object opens it; OnClose plays it out and hides it.
class SettingPanel : public engine::Component {
public:
    static constexpr const char* kStoreLink = "https://play.google.com/store/apps/details?id=com.morvanegames.brasquel";
    static constexpr const char* kMarketLink = "market://details?id=com.morvanegames.brasquel";
    static constexpr const char* kPrivacyPolicy = "https://www.morvanegames.com/privacy-policy";
    static constexpr const char* kLinkCopied = "Link copied";
    static constexpr double kToastSeconds = 2.0;

    engine::Text* txtVersion = nullptr;
    engine::GameObject* gQualityOn = nullptr;
    engine::GameObject* gQualityOff = nullptr;
    engine::GameObject* gSoundOn = nullptr;
    engine::GameObject* gSoundOff = nullptr;
    engine::GameObject* gMusicOn = nullptr;
    engine::GameObject* gMusicOff = nullptr;
    engine::GameObject* gVibrateOn = nullptr;
    engine::GameObject* gVibrateOff = nullptr;
    engine::GameObject* toast = nullptr;  // a label that shows a short message and hides again
    engine::Text* toastText = nullptr;
    engine::Animator* anim = nullptr;     // "PopupAnim" opens, "PopUpAnimClose" closes (its end hides the panel)

    static std::string versionText();  // "Version " and the app's version

    void Start() override;
    void OnEnable() override;
    // Outside the menu (which has its own order of panels) the back key closes the open popup,
    // unless the hearts panel lies over it.
    void Update() override;

    void Show();  // opens the popup
    void ChangeQuality();
    void ChangeSound();
    void ChangeMusic();
    void ChangeVibrate();
    void OnShare();
    void OnRate();
    void OnPrivacyPolicy();
    void OnClose();

    void DrawToggles();
    void showToast(const std::string& message);

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Coroutine hideToast();
    bool closeHandled_ = false;
};
