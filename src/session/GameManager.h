#pragma once
#include "platform/Engine.h"
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/ObjectHandle.h"
#include "platform/PhysicsMaterial2D.h"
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

// Runs one level in the play scene: shows the caption, the coins and the world's pictures,
// puts the level's template in place, holds the level's state while it plays out, and at the
// end shows the end panel, pays the reward or takes a heart, and offers what comes next.
class GameManager : public engine::Component {
public:
    using GAMESTATE = LevelState::GAMESTATE;

    // The one of the running engine (a service it hands out); nullptr when there is none.
    static GameManager* Instance() { return engine::service<GameManager>(); }

    LevelState gameState;  // written through set(): the first WIN or LOSE stands
    bool isTest = false;
    bool canUseTrail = true;
    LevelConfig levelConfig;
    MapLevelManager* mapLevel = nullptr;  // the root of the level this controller placed; they end with the scene
    bool playerMove = false;
    int totalGems = 0;
    int enemyKill = 0;
    int coinTemp = 0;
    int coinWon = 0;  // what the won level paid, counted up on the end panel by the coin fly
    bool playingSoundLava = false;
    engine::PhysicsMaterial2D matStone{};
    CamFollow* _camFollow = nullptr;
    engine::ObjectHandle gTargetFollow;  // what the end camera glides to: the hero, else the hostage
    engine::Image* gPanelWin = nullptr;
    std::string loseSp;  // resource path of the end panel's loss picture
    engine::GameObject* effectCamera = nullptr;
    engine::GameObject* BtnReplay = nullptr;
    engine::GameObject* btnReplay2 = nullptr;
    engine::GameObject* btnTabNext = nullptr;
    engine::GameObject* btnx3Coin = nullptr;
    engine::GameObject* phaohoa = nullptr;
    engine::GameObject* btnSkipLevelLose = nullptr;
    engine::GameObject* bouderCoinFly = nullptr;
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
    void PlaySoundLavaOnWater();
    void ActiveCamEff();
    bool LoadLevelToPlay(int levelIndex);
    bool LoadLevelByPath(LevelManager& levels);  // a bonus level, loaded by path
    void OnNextLevel();
    void OnReplay() { OnNextLevel(); }
    void OnX2Coin();
    void OnSkipByVideo();
    void GoToMenu();
    void BtnAchievement();
    void BtnCastle();
    void SoundClickButton();
    void LoseDisplay();
    void EventCoinFly();  // a coin of the win panel's coin fly has arrived

    // What the rewarded videos report back (true: the reward was earned).
    void OnX2CoinReward(bool earned);
    void OnSkipReward(bool earned);

    // "<color=#FFBC01> LEVEL 07</color> TEXT", the quest line of a level index.
    static std::string QuestLine(int levelIndex, const std::string& text);
    bool endPanelShown() const;
    bool showsLossPanel() const;  // the end panel wears the loss picture

private:
    bool endStarted_ = false;

    void reportEnd(bool win);
    engine::Coroutine EndSequence(bool win);
    void showCoinWin();
    void feedAchievements(DataController& data);
    bool arcadeMode() const;
    void leaveScene(const char* scene);
    void showRewardedVideo(std::function<void(bool)> done);
};
