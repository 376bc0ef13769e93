#include "session/MainGameScene.h"

#include "ads/PubliController.h"
#include "ads/PubliObject.h"
#include "ads/PubliSetup.h"
#include "ads/RewardedOfferButton.h"
#include "mechanics/CamFollow.h"
#include "mechanics/StickBarrier.h"
#include "mechanics/TouchManager.h"
#include "play/ObjectPoolerManager.h"
#include "meta/EventPopupDone.h"
#include "meta/MetaServices.h"
#include "meta/SettingPanel.h"
#include "meta/SettingPanelBuilder.h"
#include "meta/HeartsManager.h"
#include "meta/MenuBuild.h"
#include "meta/ShowHearts.h"
#include "meta/ShowWorldName.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/UIBuild.h"
#include "session/GameManager.h"

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Vec2;

namespace {

constexpr Color kGold{1.f, 0.74f, 0.004f, 1.f};
constexpr Color kCream{1.f, 0.97f, 0.9f, 1.f};

using menu::localized;

// A button that plays the click and then does its action.
GameObject& button(Engine& e, GameManager& gm, const std::string& name, GameObject& parent, Vec2 pos, Vec2 size,
                   const std::string& sprite, void (GameManager::*action)(), const std::string& caption = {}) {
    GameObject& b = engine::uiObject(e, name, parent, {0.5f, 0.5f}, pos, size);
    engine::picture(b, sprite);
    b.AddComponent<engine::Button>().AddListener([&gm, action] {
        gm.SoundClickButton();
        (gm.*action)();
    });
    if (!caption.empty()) {
        GameObject& t = engine::uiObject(e, name + "Text", b, {0.5f, 0.5f}, {size.x * 0.17f, 0.f}, {size.x * 0.6f, size.y});
        engine::caption(t, caption, 34, kCream);
    }
    return b;
}

MissionType mission(MapLevelManager::QUEST_TYPE q, const char* icon, const char* en, const char* es) {
    return {q, std::string("Images/InGame/Quest/") + icon, en, es};
}

}  // namespace

GameManager& buildPlayScene(Engine& e) {
    GameObject& managerObject = e.CreateObject("GameManager");
    auto& gm = managerObject.AddComponent<GameManager>();
    using Q = MapLevelManager::QUEST_TYPE;
    gm.mCollect = mission(Q::COLLECT, "quest_collect", "Collect the gems", "Recoge las gemas");
    gm.mKill = mission(Q::KILL, "quest_kill", "Defeat every enemy", "Derrota a todos los enemigos");
    gm.mSavePrincess = mission(Q::SAVE_HOSTAGE, "quest_save", "Save the princess", "Salva a la princesa");
    gm.mOpenChest = mission(Q::OPEN_CHEST, "quest_chest", "Open the chest", "Abre el cofre");
    gm.loseSp = "Images/InGame/UI/panel_lose";
    gm.matStone = {0.6f, 0.f};

    // The ad controller, when this run shows ads: made with the first play scene, kept for the run.
    if (PubliSetup::enabled() && !PubliController::Instance()) buildPubliController(e);

    // The effect pools: made with the first play scene, kept for the run (later copies remove themselves).
    e.CreateObject("ObjectPoolerManager").AddComponent<ObjectPoolerManager>();
    makeMetaServices(e);  // the data store and the sound player, when no earlier scene made them
    // The lives and their panel, for a run that starts here; later copies remove themselves too.
    HeartsManager::Create(e);

    // The world: camera and background. The level is put at the origin.
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = {0.08f, 0.07f, 0.06f, 1.f};
    auto& follow = cam.AddComponent<CamFollow>();
    follow._myCam = &camera;
    gm._camFollow = &follow;

    // Touches and swipes reach the pins and the ropes through the world camera.
    auto& touch = e.CreateObject("TouchManager").AddComponent<TouchManager>();
    touch.thisCamera = &camera;
    touch.lmTouch = (1 << StickBarrier::kLayer) | (1 << TouchManager::kRopeLayer);

    // The background covers the level's area, which the camera shows in play; the end glide keeps
    // its frame inside it, so the player never sees past the level's walls.
    GameObject& background = e.CreateObject("imgBackground");
    auto& bg = background.AddComponent<engine::SpriteRenderer>();
    bg.size = {7.2f, 12.8f};
    bg.sortingOrder = -100;
    bg.backdrop = true;
    gm.imgBackground = &bg;
    follow.frameBounds = {-bg.size.x * 0.5f, -bg.size.y * 0.5f, bg.size.x, bg.size.y};

    // Top bar: caption, coins, world title and the quest line.
    GameObject& hud = engine::canvasRoot(e, "CanvasHud", 0);
    GameObject& bar = engine::uiObject(e, "topBar", hud, {0.5f, 1.f}, {0.f, -60.f}, {720.f, 120.f});
    engine::picture(bar, "Images/InGame/UI/topbar", false).preserveAspect = false;
    gm.txtLevel = &engine::caption(engine::uiObject(e, "txtLevel", bar, {0.f, 0.5f}, {150.f, 0.f}, {260.f, 60.f}), "", 38, kCream);
    engine::picture(engine::uiObject(e, "imgCoin", bar, {1.f, 0.5f}, {-200.f, 0.f}, {56.f, 56.f}), "Images/InGame/UI/coin", false);
    gm.txtCoin = &engine::caption(engine::uiObject(e, "txtCoin", bar, {1.f, 0.5f}, {-95.f, 0.f}, {150.f, 60.f}), "", 36, kGold,
                        engine::TextAlign::Left);
    engine::picture(engine::uiObject(e, "imgHeart", bar, {1.f, 0.5f}, {-330.f, 0.f}, {52.f, 52.f}), "Images/InGame/UI/heart", false);
    engine::caption(engine::uiObject(e, "txtHearts", bar, {1.f, 0.5f}, {-280.f, 0.f}, {50.f, 60.f}), "", 36, kCream)
        .gameObject()
        .AddComponent<ShowHearts>();
    gm.imageTitle = &engine::picture(engine::uiObject(e, "imageTitle", hud, {0.5f, 1.f}, {0.f, -170.f}, {390.f, 105.f}), "", false);
    // The world's name in the plaque's clear middle, between its two medallions.
    engine::caption(engine::uiObject(e, "txtWorldName", gm.imageTitle->gameObject(), {0.5f, 0.5f}, {0.f, 2.f}, {200.f, 60.f}), "", 22, kCream)
        .gameObject()
        .AddComponent<ShowWorldName>();
    gm.imgQuestImage = &engine::picture(engine::uiObject(e, "imgQuestImage", hud, {0.f, 1.f}, {60.f, -262.f}, {64.f, 64.f}), "", false);
    gm.imgQuestImage->gameObject().setActive(false);  // shown by a quest that has an icon
    gm.txtQuestText = &engine::caption(engine::uiObject(e, "txtQuestText", hud, {0.f, 1.f}, {400.f, -262.f}, {600.f, 60.f}), "", 30,
                             kCream, engine::TextAlign::Left);
    // Restarting the level while it plays; the win hides it, and the loss panel has its own.
    GameObject& restart = engine::uiObject(e, "restartCorner", hud, {1.f, 1.f}, {-70.f, -170.f}, {96.f, 96.f});
    gm.BtnReplay = &button(e, gm, "BtnReplay", restart, {}, {96.f, 96.f}, "Images/InGame/UI/btn_replay",
                           &GameManager::OnReplay);
    // The settings, opened from the gear in the corner across from the restart, over everything but
    // the loading overlay; the top bar's right half is the hearts' and the coins'.
    GameObject& settingsCanvas = engine::canvasRoot(e, "CanvasSetting", 60);
    SettingPanel& settings = buildSettingPanel(settingsCanvas);
    GameObject& gear = engine::uiObject(e, "btnSetting", hud, {0.f, 1.f}, {70.f, -170.f}, {96.f, 96.f});
    engine::picture(gear, "Images/Menu/Settings/btn_setting");
    gear.AddComponent<engine::Button>().AddListener([&gm, &settings] {
        gm.SoundClickButton();
        settings.Show();
    });
    GameObject& effect = engine::uiObject(e, "effectCamera", hud, {0.5f, 0.5f}, {}, {720.f, 1280.f});
    effect.GetComponent<engine::RectTransform>()->stretch();
    auto& glow = engine::picture(effect, "", false);
    glow.color = {1.f, 0.9f, 0.6f, 0.04f};
    gm.effectCamera = &effect;

    // The end panel, shown for both a win and a loss; it settles from a larger scale.
    GameObject& endCanvas = engine::canvasRoot(e, "CanvasEnd", 50);
    GameObject& panel = engine::uiObject(e, "gPanelWin", endCanvas, {0.5f, 0.5f}, {0.f, 40.f}, {620.f, 760.f});
    gm.gPanelWin = &engine::picture(panel, "Images/InGame/UI/panel_win");
    panel.setLocalScale({1.6f, 1.6f});
    follow.PanelWin = &panel;
    gm.levelTextGameOver = &engine::caption(engine::uiObject(e, "levelTextGameOver", panel, {0.5f, 1.f}, {0.f, -250.f}, {500.f, 70.f}),
                                  "", 52, {0.17f, 0.11f, 0.08f, 1.f});
    // The coin icon belongs to the counter: the loss panel hides both.
    GameObject& coinWin = engine::uiObject(e, "txtCoinWin", panel, {0.5f, 0.5f}, {60.f, 70.f}, {200.f, 72.f});
    gm.txtCoinWin = &engine::caption(coinWin, "", 48, kGold, engine::TextAlign::Left);
    engine::picture(engine::uiObject(e, "imgCoinWin", coinWin, {0.5f, 0.5f}, {-136.f, 0.f}, {72.f, 72.f}), "Images/InGame/UI/coin", false);
    GameObject& fireworks = engine::uiObject(e, "phaohoa", panel, {0.5f, 1.f}, {0.f, 40.f}, {300.f, 300.f});
    engine::picture(fireworks, "Images/InGame/UI/fireworks", false);
    gm.phaohoa = &fireworks;
    gm.btnx3Coin = &button(e, gm, "btnx3Coin", panel, {0.f, -60.f}, {300.f, 110.f}, "Images/InGame/UI/btn_x3",
                           &GameManager::OnX2Coin, "x3");
    gm.btnSkipLevelLose = &button(e, gm, "btnSkipLevelLose", panel, {0.f, -60.f}, {300.f, 110.f},
                                  "Images/InGame/UI/btn_skip", &GameManager::OnSkipByVideo, "SKIP");
    for (GameObject* child : gm.btnSkipLevelLose->children())
        if (auto* caption = child->GetComponent<engine::Text>()) localized(*caption, "SALTAR");
    gm.btnTabNext = &button(e, gm, "btnTabNext", panel, {150.f, -200.f}, {120.f, 120.f}, "Images/InGame/UI/btn_next",
                            &GameManager::OnNextLevel);
    gm.btnReplay2 = &button(e, gm, "btnReplay2", panel, {150.f, -200.f}, {120.f, 120.f},
                            "Images/InGame/UI/btn_replay", &GameManager::OnReplay);
    button(e, gm, "btnHome", panel, {-150.f, -200.f}, {120.f, 120.f}, "Images/InGame/UI/btn_home",
           &GameManager::GoToMenu);
    button(e, gm, "btnAchievement", panel, {-220.f, -330.f}, {100.f, 100.f}, "Images/InGame/UI/btn_achievement",
           &GameManager::BtnAchievement);
    button(e, gm, "btnCastle", panel, {220.f, -330.f}, {100.f, 100.f}, "Images/InGame/UI/btn_castle",
           &GameManager::BtnCastle);
    gm.btnBonusLevel = &button(e, gm, "btnBonusLevel", panel, {0.f, -200.f}, {110.f, 110.f},
                               "Images/InGame/Quest/quest_chest", &GameManager::OnBonusLevel);
    engine::caption(engine::uiObject(e, "btnBonusLevelText", *gm.btnBonusLevel, {0.5f, 0.5f}, {0.f, -72.f}, {200.f, 40.f}),
                    "BONUS", 30, {0.17f, 0.11f, 0.08f, 1.f})
        .raycastTarget = false;
    gm.btnBonusLevel->setActive(false);
    gm.btnReplay2->setActive(false);
    // The video buttons show only while a rewarded video is loaded.
    gm.btnx3Coin->setActive(false);
    gm.btnSkipLevelLose->setActive(false);
    gm.x3Offer = &panel.AddComponent<RewardedOfferButton>();
    gm.x3Offer->button = gm.btnx3Coin->handle();
    gm.skipOffer = &panel.AddComponent<RewardedOfferButton>();
    gm.skipOffer->button = gm.btnSkipLevelLose->handle();

    // The coin fly: five coins travel from the panel to the counter, each arrival one event.
    GameObject& coinFly = engine::uiObject(e, "bouderCoinFly", panel, {0.5f, 0.5f}, {0.f, 70.f}, {200.f, 80.f});
    engine::picture(coinFly, "Images/InGame/UI/coin_fly", false);
    auto& fly = coinFly.AddComponent<engine::Animator>();
    engine::AnimatorState flyState{"coinFly", 1.2f, false, 1.f, {}, {}};
    for (int i = 1; i <= 5; ++i) flyState.events.push_back({0.2f * static_cast<float>(i), "EventCoinFly"});
    flyState.tracks.push_back({engine::AnimatedProperty::Alpha, {{0.f, {1.f, 0.f}}, {1.2f, {0.f, 0.f}}}});
    fly.states.push_back(flyState);
    coinFly.AddComponent<EventPopupDone>();
    coinFly.setActive(false);
    gm.bouderCoinFly = &coinFly;
    panel.setActive(false);

    // The loading overlay fades out; its last event starts the level.
    GameObject& loadingCanvas = engine::canvasRoot(e, "CanvasLoading", 100);
    GameObject& loading = engine::uiObject(e, "loadingPanel", loadingCanvas, {0.5f, 0.5f}, {}, {720.f, 1280.f});
    loading.GetComponent<engine::RectTransform>()->stretch();
    engine::picture(loading, "Images/InGame/UI/loading").preserveAspect = false;
    auto& fade = loading.AddComponent<engine::Animator>();
    engine::AnimatorState out{"loadingOut", 0.8f, false, 1.f, {{0.8f, "EventDisableLoading"}}, {}};
    out.tracks.push_back({engine::AnimatedProperty::Alpha, {{0.3f, {1.f, 0.f}}, {0.8f, {0.f, 0.f}}}});
    fade.states.push_back(out);
    loading.AddComponent<EventPopupDone>();
    return gm;
}

void buildMainGame(Engine& e) { buildPlayScene(e); }
