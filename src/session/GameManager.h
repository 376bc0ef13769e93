#pragma once
#include "platform/Engine.h"
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/ObjectHandle.h"
#include "platform/PhysicsMaterial2D.h"
#include "play/LevelSession.h"
#include "play/LevelState.h"
#include "session/LevelConfig.h"
#include "session/MapLevelManager.h"
#include "session/MissionType.h"

namespace engine {
class Image;
class SpriteRenderer;
class Text;
}
class CamFollow;
class DataController;
class LevelManager;
class RewardedOfferButton;

// Runs one level in the play scene: shows the caption, the coins and the world's pictures,
// puts the level's template in place, holds the level's state while it plays out, and at the
// end shows the end panel, pays the reward or takes a heart, and offers what comes next.
class GameManager : public engine::Component, public LevelSession {
public:
    // The one of the running engine (a service it hands out); nullptr when there is none.
    static GameManager* Instance() { return engine::service<GameManager>(); }

    LevelConfig levelConfig;
    MapLevelManager* mapLevel = nullptr;  // the root of the level this controller placed; they end with the scene
    int coinTemp = 0;
    int coinWon = 0;  // what the won level paid, counted up on the end panel by the coin fly
    bool playingSoundLava = false;
    CamFollow* _camFollow = nullptr;
    engine::Image* gPanelWin = nullptr;
    std::string loseSp;  // resource path of the end panel's loss picture
    engine::GameObject* effectCamera = nullptr;
    engine::GameObject* BtnReplay = nullptr;
    engine::GameObject* btnReplay2 = nullptr;
    engine::GameObject* btnTabNext = nullptr;
    engine::GameObject* btnx3Coin = nullptr;
    engine::GameObject* phaohoa = nullptr;
    engine::GameObject* btnSkipLevelLose = nullptr;
    engine::GameObject* btnBonusLevel = nullptr;  // on the win panel of a level that opens a bonus level
    // Show btnx3Coin and btnSkipLevelLose while their panel offers them and a rewarded video is loaded.
    RewardedOfferButton* x3Offer = nullptr;
    RewardedOfferButton* skipOffer = nullptr;
    MissionType mSavePrincess, mCollect, mOpenChest, mKill;
    engine::Image* imgQuestImage = nullptr;
    engine::Text* txtQuestText = nullptr;
    engine::SpriteRenderer* imgBackground = nullptr;  // drawn in the world, behind the level
    engine::Image* imageTitle = nullptr;
    engine::Text* txtLevel = nullptr;
    engine::Text* levelTextGameOver = nullptr;
    engine::Text* txtCoin = nullptr;
    engine::Text* txtCoinWin = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Operations
    // The first report of the level's end decides it and runs the end sequence; every later
    // report, of either end, is ignored.
    void ShowWinPanel();
    void ShowLosePanel();
    void OnInitQuestText(MapLevelManager::QUEST_TYPE quest);
    void OnChange(const std::string& sprite, const std::string& questText);
    void OnUpdateCoin();
    void PlaySoundLavaOnWater() override;
    void ActiveCamEff();
    bool LoadLevelToPlay(int levelIndex);
    bool LoadLevelByPath(LevelManager& levels);  // a bonus level, loaded by path
    void OnNextLevel();  // in the bonus scene: back to the level grid
    void OnReplay();
    void OnBonusLevel();  // plays the bonus level the won level opened
    void OnX2Coin();
    void OnSkipByVideo();
    void GoToMenu();
    void BtnAchievement();
    void BtnCastle();
    void SoundClickButton();
    void LoseDisplay();
    void EventCoinFly() override;

    // What the rewarded videos report back (true: the reward was earned).
    void OnX2CoinReward(bool earned);
    void OnSkipReward(bool earned);

    // "<color=#FFBC01> LEVEL 07</color> TEXT", the quest line of a level index.
    static std::string QuestLine(int levelIndex, const std::string& text);
    bool endPanelShown() const;
    // The bonus level this scene plays (a force-driven one, loaded by path); 0 in the play scene.
    int bonusLevel() const;
    bool showsLossPanel() const override;
    LevelRoot* levelRoot() const override;

private:
    bool endStarted_ = false;
    bool rewardPaid_ = false;
    int bonusOpened_ = 0;  // the bonus level the won level opened, offered on its win panel  // one video reward per end panel

    void reportEnd(bool win);
    engine::Coroutine EndSequence(bool win);
    void showCoinWin();
    void feedAchievements(DataController& data);
    bool arcadeMode() const;
    void leaveScene(const char* scene);
    void showRewardedVideo(std::function<void(bool)> done);
};
