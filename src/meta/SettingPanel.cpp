/*
 * Runs the settings popup from opening to hiding. Activating the object leads to OnEnable, which
 * plays the opening and draws the switches from the shared state. Each Change method flips its
 * flag there, redraws and then passes the change on to Utils, so the popup keeps no copy of the
 * settings. Closing is in two parts: OnClose starts the animation, and the event at its end
 * deactivates the object. Without an animator the popup opens and closes at once.
 */
#include "meta/SettingPanel.h"

#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "meta/HeartsManager.h"
#include "meta/MenuController.h"
#include "meta/SoundManager.h"
#include "platform/Input.h"
#include "play/Utils.h"

#ifndef BRASQUEL_VERSION
#error "the build gives the app's version as BRASQUEL_VERSION"
#endif

namespace {
void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

std::string SettingPanel::versionText() { return std::string("Version ") + BRASQUEL_VERSION; }

void SettingPanel::Start() {
    if (txtVersion) txtVersion->text = versionText();
}

void SettingPanel::OnEnable() {
    // OnEnable runs at each opening, so the flag keeps the handler from being added again every
    // time. It is set only when an animator exists.
    if (anim && !closeHandled_) {
        anim->addEventHandler("EventClosePopUp", [this] { gameObject().setActive(false); });
        closeHandled_ = true;
    }
    if (anim) anim->Play("PopupAnim");
    DrawToggles();
}

void SettingPanel::Update() {
    if (!engine().input().backPressed() || MenuController::Instance()) return;
    // The hearts panel lies on top, so this press is left for it and the popup stays open.
    if (auto* hearts = HeartsManager::Instance(); hearts && hearts->panelShown()) return;
    OnClose();
}

void SettingPanel::Show() {
    // Activating an object that is already active would not bring OnEnable about, so it is called
    // by hand to replay the opening and redraw the switches.
    if (gameObject().activeSelf()) {
        OnEnable();
        return;
    }
    gameObject().setActive(true);
}

void SettingPanel::DrawToggles() {
    // Each switch is a pair of objects driven by one flag and its opposite, so exactly one of the
    // two is on. With isSoundOn false, gSoundOn hides and gSoundOff shows.
    auto& u = Utils::state();
    show(gQualityOn, u.useMediumImage);
    show(gQualityOff, !u.useMediumImage);
    show(gSoundOn, u.isSoundOn);
    show(gSoundOff, !u.isSoundOn);
    show(gMusicOn, u.isMusicOn);
    show(gMusicOff, !u.isMusicOn);
    show(gVibrateOn, u.isVibrateOn);
    show(gVibrateOff, !u.isVibrateOn);
}

void SettingPanel::ChangeQuality() {
    Utils::state().useMediumImage = !Utils::state().useMediumImage;
    DrawToggles();
    Utils::SaveImageSeting();
}

void SettingPanel::ChangeSound() {
    // The flag is flipped first because the redraw and the calls after it come from the new value.
    Utils::state().isSoundOn = !Utils::state().isSoundOn;
    DrawToggles();
    Utils::ChangeSound();
    if (auto* s = SoundManager::Instance()) s->CheckSound();
}

void SettingPanel::ChangeMusic() {
    Utils::state().isMusicOn = !Utils::state().isMusicOn;
    DrawToggles();
    Utils::ChangeMusic();
    // The sound player is told at once, so the change need not wait for the next scene.
    if (auto* s = SoundManager::Instance()) s->CheckBGMusic();
}

void SettingPanel::ChangeVibrate() {
    Utils::state().isVibrateOn = !Utils::state().isVibrateOn;
    DrawToggles();
    Utils::ChangeVibrate();
}

void SettingPanel::OnShare() {
    engine().device().setClipboard(kStoreLink);
    showToast(kLinkCopied);
}

// A desktop has no app market to take the market link: the store page opens in the browser instead.
void SettingPanel::OnRate() {
    if (!engine().device().openUrl(kMarketLink)) engine().device().openUrl(kStoreLink);
}

void SettingPanel::OnPrivacyPolicy() { engine().device().openUrl(kPrivacyPolicy); }

void SettingPanel::OnClose() {
    // With an animator the object stays active until EventClosePopUp arrives; hiding it here would
    // stop the animation from being seen.
    if (anim) anim->Play("PopUpAnimClose");
    else gameObject().setActive(false);
}

void SettingPanel::showToast(const std::string& message) {
    // Traced before the test for a label, so the message is on record even where nothing can show
    // it.
    engine().trace().event("toast", {{"text", message}});
    if (!toast) return;
    if (toastText) toastText->text = message;
    toast->setActive(true);
    // Ends the countdown of an earlier message. If a second message came 1.5 seconds after the
    // first, the old countdown would hide it after half a second; restarted, it stays for its full
    // 2 seconds.
    StopCoroutine("hideToast");
    StartCoroutine(hideToast(), "hideToast");
}

engine::Coroutine SettingPanel::hideToast() {
    co_await engine::WaitForSeconds(kToastSeconds);
    show(toast, false);
}

void SettingPanel::Register(engine::ComponentRegistry& r) {
    // Members that point to a component are bound with component(), and those that point to a
    // whole object with object(). A new member needs its own entry here to be filled by name.
    r.add<SettingPanel>("SettingPanel")
        .component("txtVersion", &SettingPanel::txtVersion)
        .object("gQualityOn", &SettingPanel::gQualityOn)
        .object("gQualityOff", &SettingPanel::gQualityOff)
        .object("gSoundOn", &SettingPanel::gSoundOn)
        .object("gSoundOff", &SettingPanel::gSoundOff)
        .object("gMusicOn", &SettingPanel::gMusicOn)
        .object("gMusicOff", &SettingPanel::gMusicOff)
        .object("gVibrateOn", &SettingPanel::gVibrateOn)
        .object("gVibrateOff", &SettingPanel::gVibrateOff)
        .object("toast", &SettingPanel::toast)
        .component("toastText", &SettingPanel::toastText)
        .component("anim", &SettingPanel::anim);
}
