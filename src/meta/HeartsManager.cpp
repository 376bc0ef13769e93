#include "meta/HeartsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/ControladorIncentivado.h"
#include "ads/PubliController.h"
#include "meta/HeartClock.h"
#include "meta/MenuBuild.h"
#include "meta/MenuController.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "play/Singletons.h"
#include "play/Utils.h"

using engine::GameObject;

std::string HeartsManager::TimeText(double seconds) {
    if (!(seconds > 0.0)) seconds = 0.0;
    auto minutes = static_cast<long long>(std::floor(static_cast<float>(seconds / 60.0)));
    auto rest = static_cast<long long>(std::fmod(seconds, 60.0));
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, rest);
    return text;
}

HeartsManager& HeartsManager::Create(engine::Engine& e) {
    GameObject& root = e.CreateObject("HeartsManager");
    auto& manager = root.AddComponent<HeartsManager>();
    GameObject& canvas = menu::fullScreen(e, "CanvasHearts", root);
    canvas.AddComponent<engine::Canvas>().sortingOrder = 300;  // over the menu's panels and the end panel

    GameObject& panel = menu::fullScreen(e, "panelCorazones", canvas);
    menu::picture(panel, "Images/Menu/shade").preserveAspect = false;  // takes the presses behind it
    GameObject& frame = menu::uiObject(e, "panelHeartsFrame", panel, {0.5f, 0.5f}, {0.f, 20.f}, {620.f, 580.f});
    menu::picture(frame, "Images/Menu/panel").preserveAspect = false;
    menu::localized(menu::caption(menu::uiObject(e, "txtHeartsTitle", frame, {0.5f, 1.f}, {0.f, -52.f}, {480.f, 80.f}),
                                  "NO HEARTS LEFT", 40, menu::kCream),
                    "SIN VIDAS");
    menu::picture(menu::uiObject(e, "imgNoHearts", frame, {0.5f, 1.f}, {0.f, -210.f}, {230.f, 200.f}),
                  "Images/Menu/Hearts/out_of_hearts", false);
    menu::localized(menu::caption(menu::uiObject(e, "txtHeartsWait", frame, {0.5f, 1.f}, {0.f, -345.f}, {500.f, 50.f}),
                                  "A new heart comes in", 30, menu::kInk),
                    "Una vida nueva llega en");
    manager.textoTiempo = &menu::caption(menu::uiObject(e, "textoTiempo", frame, {0.5f, 1.f}, {0.f, -400.f},
                                                        {500.f, 64.f}),
                                         "", 46, {0.84f, 0.15f, 0.24f, 1.f});
    manager.videoButton = &menu::pushButton(e, "btnHeartVideo", frame, {0.f, -260.f}, {320.f, 110.f},
                                            "Images/Menu/btn_video", [&manager] { manager.showIncentivado(); },
                                            "+1", 44);
    manager.videoButton->setActive(false);
    menu::pushButton(e, "btnCloseHearts", frame, {280.f, 265.f}, {96.f, 96.f}, "Images/Menu/btn_close",
                     [&manager] { manager.closePanelCorazones(); });
    panel.setActive(false);
    manager.panelCorazones = &panel;
    return manager;
}

void HeartsManager::Awake() { claimed_ = play::claimLongLived(*this); }

void HeartsManager::OnDestroy() {
    if (claimed_) engine().services().withdraw(*this);
}

// The catch-up: the hearts that came back while the app was closed.
void HeartsManager::Start() {
    if (!claimed_) return;
    Utils::LoadHearts();
    int before = Utils::state().currentHearts;
    creditElapsed();
    if (Utils::state().currentHearts != before) Utils::SaveHearts();  // a start that credits nothing writes nothing
    showTime();
}

// Every whole interval since the countdown's stamp is a heart, up to the maximum. The part of an
// interval that is left stays in the stamp, so the next heart is not pushed back by a restart, and a
// stamp in the future (the clock was set back) starts the countdown afresh instead of for ever.
void HeartsManager::creditElapsed() {
    auto& u = Utils::state();
    HeartClock clock(engine(), Utils::Keys::lastTimeHeart);
    double raw = clock.elapsed();
    bool restamp = !clock.stamped() || raw < 0.0;
    double elapsed = std::max(0.0, raw);
    while (elapsed >= u.TIME_NEW_HEART && u.currentHearts < u.MAX_HEARTS) {
        Utils::AddLife();
        elapsed -= u.TIME_NEW_HEART;
        restamp = true;
    }
    if (u.currentHearts < u.MAX_HEARTS) {
        if (restamp) clock.stampSecondsAgo(elapsed);  // an unchanged stamp is not written again every tick
        tiempo = u.TIME_NEW_HEART - elapsed;
    } else {
        tiempo = 0.0;
    }
}

void HeartsManager::Update() {
    if (!claimed_) return;
    auto& u = Utils::state();
    if (u.currentHearts < u.MAX_HEARTS && !timeStartCount) startCountdown();
    if (panelShown() && tiempo != lastTiempo) {
        showTime();
        lastTiempo = tiempo;
    }
    if (videoButton && videoButton->activeSelf() != rewardedVideoReady()) videoButton->setActive(rewardedVideoReady());
    // On the menu the back key is the menu's; elsewhere it closes this panel.
    if (panelShown() && !MenuController::Instance() && engine().input().backPressed()) closePanelCorazones();
}

// A countdown already running (a heart just spent, or the rest of an interval kept at the catch-up)
// goes on from its stamp; anything else begins now.
void HeartsManager::startCountdown() {
    HeartClock clock(engine(), Utils::Keys::lastTimeHeart);
    double elapsed = clock.elapsed();
    if (!clock.stamped() || elapsed < 0.0 || elapsed >= Utils::state().TIME_NEW_HEART) {
        clock.stampNow();
        elapsed = 0.0;
    }
    tiempo = Utils::state().TIME_NEW_HEART - elapsed;
    timeStartCount = true;
    StartCoroutine(TimerBack(), "TimerBack");
}

engine::Coroutine HeartsManager::TimerBack() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0);
        auto& u = Utils::state();
        if (u.currentHearts >= u.MAX_HEARTS) {  // filled by other means: nothing to count
            tiempo = 0.0;
            timeStartCount = false;
            co_return;
        }
        int before = u.currentHearts;
        creditElapsed();
        if (u.currentHearts != before) {
            Utils::SaveHearts();
            if (panelShown()) closePanelCorazones();
        }
        if (u.currentHearts >= u.MAX_HEARTS) {
            HeartClock(engine(), Utils::Keys::lastTimeHeart).stampNow();
            tiempo = 0.0;
            timeStartCount = false;
            co_return;
        }
    }
}

void HeartsManager::showTime() {
    if (textoTiempo) textoTiempo->text = kTimePrefix + TimeText(tiempo);
}

void HeartsManager::openPanelCorazones() {
    if (!panelCorazones) return;
    showTime();
    lastTiempo = tiempo;
    panelCorazones->setActive(true);
    engine().trace().event("hearts_panel", {{"shown", true}, {"hearts", Utils::state().currentHearts}});
}

void HeartsManager::closePanelCorazones() {
    if (!panelCorazones || !panelCorazones->activeSelf()) return;
    panelCorazones->setActive(false);
    engine().trace().event("hearts_panel", {{"shown", false}, {"hearts", Utils::state().currentHearts}});
}

bool HeartsManager::panelShown() const { return panelCorazones && panelCorazones->activeInHierarchy(); }

bool HeartsManager::rewardedVideoReady() const { return ControladorIncentivado::hayIncentivado(); }

// Without a loaded video (no ads this run, no plan, no network with a video) a press plays nothing.
// The reward finds the manager anew when it comes: the run may be ending by then.
void HeartsManager::showIncentivado() {
    bool ready = rewardedVideoReady();
    engine().trace().event("rewarded_video_request", {{"for", "heart"}, {"ready", ready}});
    if (!ready) return;
    PubliController::Instance()->mostrarIncentivadoAc([](bool earned) {
        if (HeartsManager* manager = HeartsManager::Instance()) manager->OnRewardedVideo(earned);
    });
}

void HeartsManager::OnRewardedVideo(bool earned) {
    if (!earned) return;
    Utils::AddLife();
    if (panelShown()) closePanelCorazones();
}
