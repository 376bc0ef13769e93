#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}

// The menu scene's controller: its buttons, the loading animation that starts the play scene, and
// the back key, which closes the top panel and on the bare menu asks before quitting.
// The play scene leaves it requests in the running engine's flags before it loads the menu (open the
// achievements panel or the castle at once); the menu clears each flag once it has served it:
// MenuController::state().openCastle.
class MenuController : public engine::Component {
public:
    struct Requests {
        bool openAchievement = false;
        bool openCastle = false;
    };
    static Requests& state();
    // The controller of the menu scene now loaded; nullptr elsewhere.
    static MenuController* Instance() { return engine::service<MenuController>(); }

    engine::GameObject* _settingPanel = nullptr;    // the object of the settings popup (SettingPanel)
    engine::GameObject* _dailyGiftPanel = nullptr;  // the panels below come in later
    engine::GameObject* SkinShopPanel = nullptr;
    engine::GameObject* achievementPanel = nullptr;
    engine::GameObject* castlePanel = nullptr;
    engine::GameObject* LevelPanel = nullptr;       // the world map
    engine::GameObject* levelGridPanel = nullptr;   // the level grid, over the map
    engine::GameObject* bonusPanel = nullptr;       // the world's bonus levels, over the grid
    engine::GameObject* freeHeartPanel = nullptr;   // the hearts panel with the free heart
    engine::GameObject* quitPanel = nullptr;        // "quit the game?"
    engine::GameObject* loadingPanel = nullptr;
    engine::Animator* playAnimLoading = nullptr;
    engine::GameObject* warningAchievement = nullptr;
    engine::GameObject* warningDailyReward = nullptr;
    engine::Text* txtCurLevel = nullptr;
    bool animLoading = false;
    // The scene the loading animation loads: the play scene, or "BonusLevel" for a bonus level.
    std::string sceneToPlay = "MainGame";

    static constexpr const char* kLoadingState = "loadingprocessAnim";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void pressPlayButton();
    void closeLevelPanel();
    void ShowSetting();
    void OnSettings();
    void ShowDailyReward();
    void ShowSkinShop();
    void OpenAchievement(bool open);
    void BtnShowCastle();
    void SoundClickButton();
    void ShowFreeHeart();
    void LoadScenePlay();
    void AskQuit();
    void AnswerQuit(bool quit);
    // The back key: the top panel shut, or the question before quitting.
    void Back();
};
