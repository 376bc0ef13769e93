/*
 * Builds the settings popup in code: a full-canvas root with a dim cover, the popup on it, four
 * toggle rows, three link buttons, a version line and a toast. The small helpers make the objects,
 * and the tables in buildSettingPanel supply names, art, texts and SettingPanel methods. Buttons
 * call back into the panel, while the panel receives pointers to the parts it has to change later:
 * the animator, the on and off pictures, the version text and the toast. The root is switched off
 * last, once those pointers are set.
 */
#include "meta/SettingPanelBuilder.h"

#include <string>

#include "meta/LocalizableText.h"
#include "meta/SettingPanel.h"
#include "meta/SoundManager.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/UIBuild.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Color kCream{1.f, 0.97f, 0.9f, 1.f};
constexpr Color kInk{0.17f, 0.11f, 0.08f, 1.f};
const std::string kArt = "Images/Menu/Settings/";

// Positions count from the parent's centre with y upwards, so children keep their place when a
// parent moves. The title at y 371, 70 high, ends at 406, inside the popup's upper edge at 430.
GameObject& ui(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size) {
    return engine::uiObject(parent.engine(), name, parent, {0.5f, 0.5f}, pos, size);
}

// A picture of the settings art.
engine::Image& settingPicture(GameObject& o, const std::string& art, bool raycast = false) {
    return engine::picture(o, kArt + art, raycast);
}

// A label in English and Spanish: the device's language picks one when it first shows.
engine::Text& label(GameObject& o, const std::string& en, const std::string& es, int size, Color color,
                    engine::TextAlign align) {
    engine::Text& t = engine::caption(o, en, size, color, align);
    // Without a Spanish text no LocalizableText is added, so the label keeps whatever code writes
    // into it.
    if (!es.empty()) o.AddComponent<LocalizableText>().textList = {{"en", en}, {"es", es}};
    return t;
}

// A button that clicks and then acts.
GameObject& button(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& art,
                   SettingPanel& panel, void (SettingPanel::*action)()) {
    GameObject& b = ui(parent, name, pos, size);
    if (art.empty()) b.AddComponent<engine::Image>().color = {1.f, 1.f, 1.f, 0.f};  // only takes the press
    else settingPicture(b, art, true);
    // The listener holds the panel by reference, which works because the panel sits on the root
    // above these buttons. The click comes before the action, so a press that changes the sound
    // setting is still heard or skipped under the old one. With no sound service the action runs
    // all the same.
    b.AddComponent<engine::Button>().AddListener([&panel, action] {
        if (auto* s = GameSounds::Instance()) s->PlaySound(SoundManager::acClick);
        (panel.*action)();
    });
    return b;
}

// One toggle line of the popup. The pointers to members let a single loop wire different
// SettingPanel methods and fields, so a new setting needs a table entry and no code of its own.
struct Row {
    const char* name;
    const char* icon;
    const char* en;
    const char* es;
    void (SettingPanel::*change)();
    GameObject* SettingPanel::*on;
    GameObject* SettingPanel::*off;
};

}  // namespace

SettingPanel& buildSettingPanel(GameObject& canvas) {
    engine::Engine& e = canvas.engine();
    GameObject& root = e.CreateObject("SettingPanel", &canvas);
    root.AddComponent<engine::RectTransform>().stretch();
    auto& dim = root.AddComponent<engine::Image>();
    dim.color = {0.f, 0.f, 0.f, 0.6f};  // blocks presses on what lies below
    auto& panel = root.AddComponent<SettingPanel>();

    GameObject& popup = ui(root, "popup", {0.f, 0.f}, {620.f, 860.f});
    settingPicture(popup, "panel_setting", true);
    auto& anim = popup.AddComponent<engine::Animator>();
    // Runs on unscaled time, so the popup still opens and closes while the game's time scale is 0.
    anim.unscaledTime = true;
    engine::AnimatorState open{"PopupAnim", 0.3f, false, 1.f, {}, {}};
    // Grows from 0.6 to 1.05 in 0.2 s, then settles at 1 by 0.3 s, which is the length of the
    // state. Change the last key and the length together.
    open.tracks.push_back({engine::AnimatedProperty::Scale, {{0.f, {0.6f, 0.6f}}, {0.2f, {1.05f, 1.05f}}, {0.3f, {1.f, 1.f}}}});
    // The event sits at 0.2 s, the very end of the state, so it comes after the shrinking and not
    // during it. Its name is matched as text and must stay the same as the handler's.
    engine::AnimatorState close{"PopUpAnimClose", 0.2f, false, 1.f, {{0.2f, "EventClosePopUp"}}, {}};
    close.tracks.push_back({engine::AnimatedProperty::Scale, {{0.f, {1.f, 1.f}}, {0.2f, {0.6f, 0.6f}}}});
    anim.states = {open, close};
    anim.entry = "PopupAnim";
    panel.anim = &anim;

    label(ui(popup, "txtTitle", {0.f, 371.f}, {420.f, 70.f}), "SETTINGS", "AJUSTES", 44, kCream,
          engine::TextAlign::Center);
    button(popup, "btnClose", {262.f, 352.f}, {92.f, 92.f}, "btn_close", panel, &SettingPanel::OnClose);

    const Row rows[] = {
        {"Quality", "icon_quality", "HD IMAGES", "CALIDAD HD", &SettingPanel::ChangeQuality, &SettingPanel::gQualityOn,
         &SettingPanel::gQualityOff},
        {"Sound", "icon_sound", "SOUND", "SONIDO", &SettingPanel::ChangeSound, &SettingPanel::gSoundOn, &SettingPanel::gSoundOff},
        {"Music", "icon_music", "MUSIC", "MÚSICA", &SettingPanel::ChangeMusic, &SettingPanel::gMusicOn, &SettingPanel::gMusicOff},
        {"Vibrate", "icon_vibrate", "VIBRATION", "VIBRACIÓN", &SettingPanel::ChangeVibrate, &SettingPanel::gVibrateOn,
         &SettingPanel::gVibrateOff},
    };
    // Rows are 110 high and 118 apart, which leaves gaps of 8: their centres fall at 215, 97, -21
    // and -139. A fifth row would land at -257, on top of the link buttons at -238.
    float y = 215.f;
    for (const Row& r : rows) {
        GameObject& row = ui(popup, std::string("row") + r.name, {0.f, y}, {520.f, 110.f});
        settingPicture(ui(row, std::string("icon") + r.name, {-190.f, 0.f}, {92.f, 92.f}), r.icon);
        label(ui(row, std::string("txt") + r.name, {-10.f, 0.f}, {250.f, 70.f}), r.en, r.es, 32, kInk,
              engine::TextAlign::Left);
        // The toggle's own image is transparent and only takes presses. The two pictures above it
        // are made without raycast, so they don't catch the press meant for the button.
        GameObject& toggle = button(row, std::string("btn") + r.name, {180.f, 0.f}, {136.f, 78.f}, "", panel, r.change);
        GameObject& on = ui(toggle, std::string("g") + r.name + "On", {}, {136.f, 78.f});
        settingPicture(on, "toggle_on");
        GameObject& off = ui(toggle, std::string("g") + r.name + "Off", {}, {136.f, 78.f});
        settingPicture(off, "toggle_off");
        // Hands both pictures to the panel through the row's member pointers; the Sound row, for
        // example, fills gSoundOn and gSoundOff. Neither picture is hidden here.
        panel.*(r.on) = &on;
        panel.*(r.off) = &off;
        y -= 118.f;
    }

    const struct {
        const char* name;
        const char* art;
        const char* en;
        const char* es;
        void (SettingPanel::*action)();
        float x;
    } links[] = {{"btnShare", "btn_share", "SHARE", "COMPARTIR", &SettingPanel::OnShare, -170.f},
                 {"btnRate", "btn_rate", "RATE", "VALORAR", &SettingPanel::OnRate, 0.f},
                 {"btnPrivacy", "btn_privacy", "PRIVACY", "PRIVACIDAD", &SettingPanel::OnPrivacyPolicy, 170.f}};
    // The caption is a child of its button, 70 below the centre, so it lies at y -308 in the
    // popup.
    for (auto& l : links) {
        GameObject& b = button(popup, l.name, {l.x, -238.f}, {100.f, 100.f}, l.art, panel, l.action);
        label(ui(b, std::string(l.name) + "Text", {0.f, -70.f}, {170.f, 36.f}), l.en, l.es, 22, kInk, engine::TextAlign::Center);
    }
    // Reopens the advertising consent questions; hidden until the game asks them.
    GameObject& consent = ui(popup, "btnAdSettings", {0.f, -330.f}, {260.f, 60.f});
    consent.setActive(false);

    panel.txtVersion = &label(ui(popup, "txtVersion", {0.f, -352.f}, {400.f, 34.f}), "", "", 22, kInk,
                              engine::TextAlign::Center);

    // Hangs on the root and not on the popup, so the popup's scaling doesn't touch it. Its top
    // edge, at -472, stays clear of the popup's lower edge at -430.
    GameObject& toast = ui(root, "toast", {0.f, -520.f}, {420.f, 96.f});
    settingPicture(toast, "toast");
    panel.toastText = &label(ui(toast, "toastText", {0.f, 2.f}, {380.f, 60.f}), "", "", 30, kCream,
                             engine::TextAlign::Center);
    toast.setActive(false);
    panel.toast = &toast;

    root.setActive(false);
    return panel;
}
