#include "session/GameManager.h"
#include "play/Singletons.h"

#include <algorithm>
#include <cstdio>

#include "ads/PubliController.h"
#include "ads/RewardedOfferButton.h"
#include "mechanics/CamFollow.h"
#include "play/ObjectPoolerManager.h"
#include "meta/BonusLevels.h"
#include "meta/DataController.h"
#include "meta/DataParam.h"
#include "meta/HeartsManager.h"
#include "meta/MenuController.h"
#include "meta/ShowWorldName.h"
#include "meta/SoundManager.h"
#include "meta/TextCase.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Renderer.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "session/LevelManager.h"
#include "play/Utils.h"


namespace {
// Effects still playing are hidden before the play scene is left.
void clearEffectPools() {
    if (ObjectPoolerManager::Instance()) ObjectPoolerManager::Instance()->ClearAllPool();
}

constexpr int kTripleRewardExtra = 900;
constexpr int kCoinFlyCoins = 5;  // coins of the win panel's coin fly

void show(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

// The in-level glow (the camera effect's full-screen image at a few percent) is laid on the
// background picture and the clear colour instead of blended over every pixel of every frame:
// the same look behind the level at no cost a frame. It goes with the effect.
void showCameraEffect(engine::GameObject* effect, engine::SpriteRenderer* background, engine::Renderer& renderer,
                      bool on) {
    if (!effect) return;
    effect->setActive(on);
    auto* glow = effect->GetComponent<engine::Image>();
    if (!glow || !glow->spritePath.empty()) return;
    glow->setEnabled(false);
    engine::Color wash = on ? glow->color : engine::Color::clear();
    renderer.clearWash = wash;
    if (background) background->wash = wash;
}
}  // namespace

void GameManager::Awake() { play::claimSceneBound<LevelSession>(*this); }

void GameManager::OnDestroy() {
    play::releaseSceneBound<LevelSession>(*this);
}

void GameManager::Start() {
    std::string caption = "LEVEL " + std::to_string(Utils::state().LEVEL_INDEX + 1);
    if (txtLevel) txtLevel->text = caption;
    if (levelTextGameOver) levelTextGameOver->text = caption;
    if (txtCoinWin) txtCoinWin->text = std::to_string(Utils::state().currentCoin);
    coinTemp = Utils::state().currentCoin;
    OnUpdateCoin();
    int world = Utils::WorldOf(Utils::state().LEVEL_INDEX);
    auto& renderer = engine().renderer();
    if (imgBackground) imgBackground->setSprite(renderer.sprite("Images/InGame/Background/fondo_" + std::to_string(world)));
    if (imageTitle) imageTitle->setSprite(renderer.sprite("Images/Menu/worldsMenu/info_mundo_" + std::to_string(world)));
    if (effectCamera) showCameraEffect(effectCamera, imgBackground, renderer, effectCamera->activeSelf());
    if (isTest) return;
    if (auto* byPath = GetComponent<LevelManager>()) {
        LoadLevelByPath(*byPath);
        // A bonus level is no level of the list: its caption names it as the grid does, and the
        // plate shows its world, whose background its manager chose.
        std::string bonusCaption = "BONUS " + std::to_string(byPath->currentLevel);
        if (txtLevel) txtLevel->text = bonusCaption;
        if (levelTextGameOver) levelTextGameOver->text = bonusCaption;
        int bonusWorld = LevelManager::WorldOf(byPath->currentLevel);
        if (imageTitle) {
            imageTitle->setSprite(renderer.sprite("Images/Menu/worldsMenu/info_mundo_" + std::to_string(bonusWorld)));
            for (engine::GameObject* child : imageTitle->gameObject().children())
                if (auto* name = child->GetComponent<ShowWorldName>()) {
                    name->world = bonusWorld;
                    name->Show();
                }
        }
    }
    else LoadLevelToPlay(Utils::state().LEVEL_INDEX);
    if (auto* s = SoundManager::Instance()) s->PlayBackgroundMusic();
}

bool GameManager::LoadLevelToPlay(int levelIndex) {
    // An index without a template leaves the scene without a level; it never takes the game down.
    engine::GameObject* root = levelConfig.Instantiate(engine(), levelIndex);
    if (!root) return false;
    mapLevel = root->GetComponent<MapLevelManager>();
    if (mapLevel && !mapLevel->lstAllStick.empty()) playerMove = true;
    engine().trace().event("level_start", {{"level", levelIndex + 1}, {"root", root->name}});
    return true;
}

// The LevelManager beside this controller has loaded its level when it woke: play that one.
bool GameManager::LoadLevelByPath(LevelManager& levels) {
    engine::GameObject* root = levels.currentLevelObj;
    if (!root) return false;
    mapLevel = root->GetComponent<MapLevelManager>();
    engine().trace().event("level_start", {{"level", levels.currentLevel}, {"root", root->name}});
    return true;
}

std::string GameManager::QuestLine(int levelIndex, const std::string& text) {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", levelIndex + 1);
    return "<color=#FFBC01> LEVEL " + std::string(number) + "</color> " + toUpperUtf8(text);
}

void GameManager::OnInitQuestText(MapLevelManager::QUEST_TYPE quest) {
    using Q = MapLevelManager::QUEST_TYPE;
    const MissionType* m = nullptr;
    switch (quest) {
        case Q::COLLECT: m = &mCollect; break;
        case Q::KILL: m = &mKill; break;
        case Q::SAVE_HOSTAGE: m = &mSavePrincess; break;
        case Q::OPEN_CHEST: m = &mOpenChest; break;
        case Q::NONE:
        case Q::ALL: return;
    }
    OnChange(m->spr_, m->getStrQuest(engine().device().language()));
}

void GameManager::OnChange(const std::string& sprite, const std::string& questText) {
    if (imgQuestImage) {
        imgQuestImage->setSprite(engine().renderer().sprite(sprite));
        imgQuestImage->gameObject().setActive(true);
    }
    if (!txtQuestText) return;
    if (int bonus = bonusLevel(); bonus > 0) {
        char number[16];
        std::snprintf(number, sizeof number, "%02d", bonus);
        txtQuestText->text = "<color=#FFBC01> BONUS " + std::string(number) + "</color> " + toUpperUtf8(questText);
    } else {
        txtQuestText->text = QuestLine(Utils::state().LEVEL_INDEX, questText);
    }
}

void GameManager::OnUpdateCoin() {
    if (txtCoin) txtCoin->text = std::to_string(Utils::state().currentCoin);
    Utils::SaveCoin();
}

void GameManager::PlaySoundLavaOnWater() {
    auto* s = SoundManager::Instance();
    if (!s) return;
    s->PlaySound("acStoneApear");
    if (!playingSoundLava) {
        s->PlaySound("acLavaOnWater");
        playingSoundLava = true;
    }
}

void GameManager::ActiveCamEff() {
    if (!_camFollow) return;
    _camFollow->objectToFollow = gTargetFollow;
    _camFollow->beginFollow = true;
}

void GameManager::ShowWinPanel() { reportEnd(true); }

void GameManager::ShowLosePanel() { reportEnd(false); }

// A level ends once. The first report latches its outcome into the level's state (a loss after a
// win, or a second win in the same frame, is refused there) and starts the one end sequence that
// advances the level or takes a heart; later reports are only traced.
void GameManager::reportEnd(bool win) {
    if (endStarted_ || !gameState.set(win ? GAMESTATE::WIN : GAMESTATE::LOSE)) {
        engine().trace().event("end_ignored", {{"win", win}});
        return;
    }
    endStarted_ = true;
    StartCoroutine(EndSequence(win), "EndSequence");
}

bool GameManager::arcadeMode() const { return engine().settings().GetInt("IS_ARCADE_MODE", 0) == 1; }

int GameManager::bonusLevel() const {
    auto* byPath = GetComponent<LevelManager>();
    return byPath && byPath->currentLevelObj ? byPath->currentLevel : 0;
}

bool GameManager::endPanelShown() const { return gPanelWin && gPanelWin->gameObject().activeSelf(); }

LevelRoot* GameManager::levelRoot() const { return mapLevel; }

bool GameManager::showsLossPanel() const { return gPanelWin && !loseSp.empty() && gPanelWin->spritePath == loseSp; }

engine::Coroutine GameManager::EndSequence(bool win) {
    co_await engine::WaitForSeconds(0.5);
    // The level advance and the coins it pays, or the heart taken and its countdown, are stored
    // together: a kill anywhere in here keeps the whole outcome or none of it.
    Utils::Batch outcome;
    if (win && bonusLevel() > 0) {
        // A bonus level is played beside the levels of the list: winning it moves no level on.
        BonusLevels::SetPassed(engine(), bonusLevel());
    } else if (win) {
        bonusOpened_ = BonusLevels::openedBy(Utils::state().LEVEL_INDEX + 1);
        if (arcadeMode()) Utils::setLevel(engine().random().Range(0, Utils::getLevelAchived()));
        else Utils::setLevel(Utils::state().LEVEL_INDEX + 1);
        Utils::SaveLevel();
    } else {
        Utils::RemoveLife();
    }
    ActiveCamEff();
    engine().trace().event("end_panel", {{"win", win}, {"level", Utils::state().LEVEL_INDEX + (win ? 0 : 1)}});
    if (win) {
        Utils::state().currentCoin += Utils::BASE_COIN;
        coinWon = Utils::BASE_COIN;
        OnUpdateCoin();
        if (gPanelWin) gPanelWin->gameObject().setActive(true);
        show(BtnReplay, false);
        showCameraEffect(effectCamera, imgBackground, engine().renderer(), false);
        if (x3Offer) x3Offer->offered = true;
        show(btnBonusLevel, bonusOpened_ > 0 && BonusLevels::unlocked(bonusOpened_));
        if (auto* s = SoundManager::Instance()) s->PlaySound(SoundManager::acWin);
        if (auto* data = DataController::Instance()) feedAchievements(*data);
        // Ad pacing only keeps its counters here; the ad controller decides when to show one.
        if (DataParam::state().firsttime == 0) {
            if (Utils::state().LEVEL_INDEX >= DataParam::state().levelpassshowad) DataParam::state().firsttime = 1;
        } else {
            ++DataParam::state().countpasslevel;
            double now = engine().clock().unixSeconds();
            if (!DataParam::state().oldTimeShowAdsSet) {
                DataParam::state().oldTimeShowAds = now;
                DataParam::state().oldTimeShowAdsSet = true;
            }
            if (DataParam::state().countpasslevel >= DataParam::state().delayshowAds &&
                now - DataParam::state().oldTimeShowAds >= DataParam::state().timedelayShowAds) {
                DataParam::state().countpasslevel = 0;
                DataParam::state().oldTimeShowAds = now;
            }
        }
        if (auto* data = DataController::Instance()) data->SaveData();
    } else {
        if (gPanelWin) gPanelWin->gameObject().setActive(true);
        showCameraEffect(effectCamera, imgBackground, engine().renderer(), false);
        LoseDisplay();
        // Skipping moves the list on; a bonus level has nothing to skip to.
        if (bonusLevel() > 0 && skipOffer) skipOffer->offered = false;
        if (auto* s = SoundManager::Instance()) s->PlaySound(SoundManager::acLose);
    }
}

// A won level counts for the levels won, the achievement of its quest and the enemies it killed.
void GameManager::feedAchievements(DataController& data) {
    data.DoAchievment(0, 1);
    using Q = MapLevelManager::QUEST_TYPE;
    switch (mapLevel ? mapLevel->questType : Q::NONE) {
        case Q::COLLECT: data.DoAchievment(1, 1); break;
        case Q::SAVE_HOSTAGE: data.DoAchievment(2, 1); break;
        case Q::OPEN_CHEST: data.DoAchievment(3, 1); break;
        default: break;
    }
    data.DoAchievment(4, enemyKill);
}

void GameManager::LoseDisplay() {
    show(btnTabNext, false);
    show(btnBonusLevel, false);
    show(btnx3Coin, false);
    show(phaohoa, false);
    show(btnReplay2, true);
    // Nothing was paid: the panel shows no coin count that could read as a reward.
    if (txtCoinWin) txtCoinWin->gameObject().setActive(false);
    // Skipping needs a loaded rewarded video: the offer shows the button while one is.
    show(btnSkipLevelLose, false);
    if (x3Offer) x3Offer->offered = false;
    if (skipOffer) skipOffer->offered = true;
    if (gPanelWin && !loseSp.empty()) gPanelWin->setSprite(engine().renderer().sprite(loseSp));
}

// The panel's counter starts at the balance before the win and the coins that fly in carry what
// the level paid, so the last one lands on the balance the player now has.
void GameManager::EventCoinFly() {
    coinTemp = std::min(Utils::state().currentCoin, coinTemp + std::max(1, coinWon / kCoinFlyCoins));
    showCoinWin();
}

void GameManager::showCoinWin() {
    if (txtCoinWin) txtCoinWin->text = std::to_string(coinTemp);
}

void GameManager::OnNextLevel() {
    if (bonusLevel() > 0) {
        // Back to the grid of the bonus level's world, where the next one waits.
        engine().settings().SetInt(Utils::Keys::worldSelected, BonusLevels::worldOf(bonusLevel()));
        engine().settings().SetInt(Utils::Keys::comesFromGame, 1);
        engine().settings().Save();
        GoToMenu();
        return;
    }
    if (Utils::state().currentHearts >= 1) {
        clearEffectPools();
        engine().LoadScene("MainGame");
        return;
    }
    engine().log().dev("no heart left: the level cannot start");
    if (HeartsManager::Instance()) HeartsManager::Instance()->openPanelCorazones();
}

// Without an ad controller no video is shown and nothing is called, as when a video is not
// completed. A reward that comes after this scene has gone finds no controller and pays nothing.
void GameManager::showRewardedVideo(std::function<void(bool)> done) {
    PubliController* ads = PubliController::Instance();
    if (!ads) return;
    engine::ObjectHandle self = gameObject().handle();
    ads->mostrarIncentivadoAc([self, done = std::move(done)](bool earned) {
        engine::Engine* e = engine::Engine::current();
        engine::GameObject* o = e ? e->resolve(self) : nullptr;
        if (o && o->GetComponent<GameManager>()) done(earned);
    });
}

void GameManager::OnX2Coin() {
    Utils::SaveLevel();
    showRewardedVideo([this](bool earned) { OnX2CoinReward(earned); });
}

void GameManager::OnX2CoinReward(bool earned) {
    if (!earned || rewardPaid_) return;
    rewardPaid_ = true;
    Utils::Batch reward;  // the extra coins and whatever moving on stores
    Utils::state().currentCoin += kTripleRewardExtra;
    coinWon += kTripleRewardExtra;
    OnUpdateCoin();
    // The next level loads at once: the counter shows the whole reward before it goes.
    coinTemp = Utils::state().currentCoin;
    showCoinWin();
    OnNextLevel();
}

void GameManager::OnReplay() {
    if (bonusLevel() == 0) {
        OnNextLevel();
        return;
    }
    if (Utils::state().currentHearts >= 1) {
        clearEffectPools();
        leaveScene("BonusLevel");
        return;
    }
    engine().log().dev("no heart left: the level cannot start");
    if (HeartsManager::Instance()) HeartsManager::Instance()->openPanelCorazones();
}

void GameManager::OnBonusLevel() {
    if (bonusOpened_ <= 0 || !BonusLevels::unlocked(bonusOpened_)) return;
    if (Utils::state().currentHearts < 1) {
        engine().log().dev("no heart left: the level cannot start");
        if (HeartsManager::Instance()) HeartsManager::Instance()->openPanelCorazones();
        return;
    }
    BonusLevels::state().selected = bonusOpened_;
    // Back from the bonus scene the menu opens on the grid of its world.
    engine().settings().SetInt(Utils::Keys::worldSelected, BonusLevels::worldOf(bonusOpened_));
    engine().settings().SetInt(Utils::Keys::comesFromGame, 1);
    engine().settings().Save();
    clearEffectPools();
    leaveScene("BonusLevel");
}

void GameManager::OnSkipByVideo() {
    if (bonusLevel() > 0) return;
    if (arcadeMode()) {
        Utils::Batch skip;  // the level to play and the highest reached
        Utils::setLevel(engine().random().Range(0, Utils::getLevelAchived()));
        Utils::SaveLevel();
        return;
    }
    showRewardedVideo([this](bool earned) { OnSkipReward(earned); });
}

void GameManager::OnSkipReward(bool earned) {
    if (!earned || rewardPaid_) return;
    rewardPaid_ = true;
    Utils::Batch skip;  // the level to play and the highest reached
    Utils::setLevel(Utils::state().LEVEL_INDEX + 1);
    Utils::SaveLevel();
    OnNextLevel();
}

void GameManager::leaveScene(const char* scene) {
    if (engine().HasScene(scene)) engine().LoadScene(scene);
    else engine().log().dev(std::string("the scene \"") + scene + "\" is not part of this build");
}

void GameManager::GoToMenu() {
    clearEffectPools();
    leaveScene("MainMenu");
}

void GameManager::BtnAchievement() {
    clearEffectPools();
    MenuController::state().openAchievement = true;
    leaveScene("MainMenu");
}

void GameManager::BtnCastle() {
    clearEffectPools();
    MenuController::state().openCastle = true;
    leaveScene("MainMenu");
}

void GameManager::SoundClickButton() {
    if (auto* s = SoundManager::Instance()) s->PlaySound(SoundManager::acClick);
}
