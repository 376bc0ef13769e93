/*
 * Drives the menu scene by switching panels on and off and by starting the play scene. Start loads
 * the saved game data, fills the labels and then serves the requests left in the engine's state.
 * From then on Update only watches the back key, and the buttons call the other methods. Once
 * animLoading is set, the play scene is on its way and the methods that test it do nothing more.
 * Panels may be null: show() and shown() accept that, so a menu built without some of them still
 * works.
 */
#include "meta/MenuController.h"

#include <string>

#include "meta/HeartsManager.h"
#include "meta/SettingPanel.h"
#include "meta/SoundManager.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "play/Singletons.h"
#include "play/Utils.h"

namespace {
// A panel inside another (the bonus panel on the grid) counts while its parent shows too.
bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
void playClip(const char* clip) {
    if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}
}  // namespace

MenuController::Requests& MenuController::state() { return engine::state<Requests>(); }

void MenuController::Awake() {
    play::claimSceneBound(*this);
    // A stored 1 opens the world map at once; with no stored value the setting reads 0 and the map
    // stays as built.
    if (engine().settings().GetInt(Utils::Keys::comesFromGame, 0) == 1) show(LevelPanel, true);
}

void MenuController::OnDestroy() { play::releaseSceneBound(*this); }

void MenuController::Start() {
    Utils::LoadGameData();
    // LEVEL_INDEX counts from zero, so index 4 reads "LEVEL 5". The game data has to be loaded
    // before this line.
    if (txtCurLevel) txtCurLevel->text = "LEVEL " + std::to_string(Utils::state().LEVEL_INDEX + 1);
    if (auto* s = SoundManager::Instance()) s->PlayBackgroundMusic();
    if (warningDailyReward && !Utils::IsClaimReward()) warningDailyReward->setActive(true);
    // Until the achievements exist there is nothing to tell the player there.
    show(warningAchievement, false);
    // The request outlives the scene that made it, so without the reset each later load of the
    // menu would open the panel again.
    if (state().openAchievement) {
        OpenAchievement(true);
        state().openAchievement = false;
    }
    if (state().openCastle) {
        BtnShowCastle();
        state().openCastle = false;
    }
}

void MenuController::Update() {
    if (engine().input().backPressed()) Back();
}

void MenuController::Back() {
    HeartsManager* hearts = HeartsManager::Instance();
    // The hearts panel is tested ahead of everything else, even the quit question, so one press
    // closes it and touches nothing beneath.
    if (hearts && hearts->panelShown()) return hearts->closePanelCorazones();
    if (shown(quitPanel)) return AnswerQuit(false);
    if (animLoading) return;  // the play scene is on its way
    // The order of this list is the order of closing, one panel for each press, with inner panels
    // ahead of those under them. With the bonus panel, the grid and the map all open, three
    // presses close them in that order and a fourth asks about quitting.
    for (engine::GameObject* panel : {_settingPanel, _dailyGiftPanel, SkinShopPanel, achievementPanel, castlePanel,
                                      freeHeartPanel, bonusPanel, levelGridPanel, LevelPanel})
        if (shown(panel)) {
            // The settings popup plays its closing and hides itself at the end.
            auto* settings = panel == _settingPanel ? panel->GetComponent<SettingPanel>() : nullptr;
            // Hiding the object here directly would cut the closing animation off.
            if (settings) settings->OnClose();
            else panel->setActive(false);
            engine().trace().event("menu_back", {{"closed", panel->name}});
            return;
        }
    AskQuit();
}

void MenuController::pressPlayButton() {
    show(LevelPanel, true);
    playClip(SoundManager::btnStart);
}

void MenuController::closeLevelPanel() {
    show(LevelPanel, false);
    playClip(SoundManager::acClick);
}

void MenuController::SoundClickButton() { playClip(SoundManager::acClick); }

void MenuController::ShowSetting() {
    if (animLoading) return;
    OnSettings();
}

// Opens the popup without testing animLoading; ShowSetting makes that test before it calls this.
void MenuController::OnSettings() {
    engine().trace().event("settings_open");
    if (auto* settings = _settingPanel ? _settingPanel->GetComponent<SettingPanel>() : nullptr) settings->Show();
}

void MenuController::ShowDailyReward() {
    if (animLoading) return;
    show(_dailyGiftPanel, true);
    show(warningDailyReward, false);
    playClip(SoundManager::acClick);
}

void MenuController::ShowSkinShop() {
    show(SkinShopPanel, true);
    playClip(SoundManager::acClick);
}

// The achievements panel comes later; a request for it lands on the menu.
void MenuController::OpenAchievement(bool open) {
    if (animLoading) return;
    show(warningAchievement, false);
    show(achievementPanel, open);
}

void MenuController::BtnShowCastle() { show(castlePanel, true); }

void MenuController::ShowFreeHeart() { show(freeHeartPanel, true); }

void MenuController::LoadScenePlay() {
    if (animLoading) return;  // one level at a time, however fast the taps come
    // Nothing in this class sets the flag back to false; the next menu scene starts with a new
    // controller.
    animLoading = true;
    engine().trace().event("menu_play", {{"level", Utils::state().LEVEL_INDEX + 1}, {"scene", sceneToPlay}});
    playClip(SoundManager::btnStart);
    // With an animator, the change of scene is left to the loading animation; without one, the
    // scene is loaded here so that play still starts.
    if (playAnimLoading) playAnimLoading->Play(kLoadingState);
    else engine().LoadScene(sceneToPlay);
}

void MenuController::AskQuit() {
    show(quitPanel, true);
    engine().trace().event("quit_asked");
}

void MenuController::AnswerQuit(bool quit) {
    show(quitPanel, false);
    if (!quit) {
        engine().trace().event("quit_declined");
        return;
    }
    engine().trace().event("quit");
    engine().Quit();
}
