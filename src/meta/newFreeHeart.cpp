/*
 * Gives a heart at a press and then locks the button for TIME_NEW_HEART seconds. The lock flag and
 * the time stamp are both stored, so the wait goes on across restarts. While locked, TimerBack
 * works out the time left once a second into tiempo and Update writes it on the caption; at zero
 * the coroutine unlocks the button, saves that and ends.
 */
#include "meta/newFreeHeart.h"

#include "meta/HeartClock.h"
#include "meta/HeartsManager.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "play/Utils.h"

namespace {
constexpr engine::Color kRed{0.9f, 0.16f, 0.16f, 1.f};
}

void newFreeHeart::Start() {
    // With nothing stored yet the default is 1, so a new player finds a heart ready.
    isenabled = engine().settings().GetInt(kNewHeartEnabled, 1) != 0;
    if (isenabled) enableButton();
    else disableButton();
}

void newFreeHeart::enableButton() {
    if (mainButton) mainButton->interactable = true;
    if (mainImage) mainImage->spritePath = urlVidasOn;
    if (changeText) {
        changeText->text = availableText;
        changeText->color = engine::Color::white();
    }
}

void newFreeHeart::disableButton() {
    if (mainButton) mainButton->interactable = false;
    if (mainImage) mainImage->spritePath = urlVidasOff;
    if (changeText) changeText->color = kRed;
    // The caption reads the time left at once, not "Get it!" in red until the first tick.
    tiempo = std::max(0.0, remaining());
    if (changeText) changeText->text = HeartsManager::TimeText(tiempo);
    lastTiempo = tiempo;
    // timeStartCount stays true as long as TimerBack runs, so calling this again doesn't start a
    // second ticker. A lock that ran out while the game was closed shows zero first and opens at
    // the first tick.
    if (!timeStartCount) {
        timeStartCount = true;
        StartCoroutine(TimerBack(), "TimerBack");
    }
}

// Seconds until the free heart is there again; a stamp ahead of the clock (set back) counts from now.
double newFreeHeart::remaining() {
    HeartClock clock(engine(), kLastTimeNewHeart);
    if (clock.stamped() && clock.elapsed() < 0.0) clock.stampNow();
    return Utils::state().TIME_NEW_HEART - clock.elapsed();
}

void newFreeHeart::Update() {
    if (!warningBtn) warningBtn = engine().FindWithTag(kWarningTag);
    // tiempo changes about once a second, so most frames leave the text alone.
    if (timeStartCount && tiempo != lastTiempo) {
        if (changeText) changeText->text = HeartsManager::TimeText(tiempo);
        lastTiempo = tiempo;
    }
    // Full hearts hide the badge even when the button is enabled, since a press would then be
    // refused.
    showBadge(Utils::state().currentHearts < Utils::state().MAX_HEARTS && isenabled);
}

// The badge shows while a free heart can be taken, and only then.
void newFreeHeart::showBadge(bool on) {
    if (!warningBtn) return;
    if (auto* img = warningBtn->GetComponent<engine::Image>()) img->setEnabled(on);
    if (warningBtnInside) warningBtnInside->setActive(on);
}

void newFreeHeart::buttonGetHeartPressed() {
    auto& u = Utils::state();
    // With full hearts the press does nothing, so the free heart is kept for later.
    if (u.currentHearts >= u.MAX_HEARTS || !isenabled) return;
    showBadge(false);
    {
        Utils::Batch together;  // the heart and the lock that pays for it
        HeartClock(engine(), kLastTimeNewHeart).stampNow();
        engine().settings().SetInt(kNewHeartEnabled, 0);
        engine().settings().Save();
        Utils::AddLife();
        Utils::SaveHearts();
    }
    isenabled = false;
    engine().trace().event("free_heart", {{"hearts", u.currentHearts}});
    if (changeText) changeText->text = HeartsManager::TimeText(u.TIME_NEW_HEART);
    // Comes after the new stamp, because it reads remaining(). With the old stamp the caption
    // could show zero and the first tick would unlock the button again.
    disableButton();
}

engine::Coroutine newFreeHeart::TimerBack() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0);
        // Taken from the clock each time instead of counting down, so late ticks or a suspended
        // game add no error.
        double left = remaining();
        tiempo = left;
        if (left > 0.0) continue;
        HeartClock(engine(), kLastTimeNewHeart).stampNow();
        tiempo = 0.0;
        // Cleared before the coroutine ends, or the next disableButton would start no ticker and
        // the button would stay locked.
        timeStartCount = false;
        isenabled = true;
        engine().settings().SetInt(kNewHeartEnabled, 1);
        engine().settings().Save();
        enableButton();
        co_return;
    }
}
