/*
 * Shows a short message on a label by fading it in, holding it and fading it out, one step a
 * frame; without a label it does nothing.
 */
#include "meta/toastMessage.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Text.h"

void toastMessage::showToast(const std::string& text, int duration) {
    if (!txt) return;
    StartCoroutine(Show(text, duration), "toast");
}

// Takes the text by value, since the coroutine runs on after the caller's string may be gone.
engine::Coroutine toastMessage::Show(std::string text, int duration) {
    engine::Text* label = txt;
    label->text = text;
    label->setEnabled(true);
    engine().trace().event("toast", {{"text", text}, {"seconds", duration}});
    for (double t = 0.0; t < kFade; t += engine().time().deltaTime) {
        label->color = {0.f, 0.f, 0.f, static_cast<float>(std::clamp(t / kFade, 0.0, 1.0))};
        co_await engine::NextFrame();
    }
    label->color = engine::Color::black();
    // The hold excludes both fades, so the whole toast lasts about duration + 2 * kFade seconds.
    for (double held = 0.0; held < duration; held += engine().time().deltaTime) co_await engine::NextFrame();
    for (double t = 0.0; t < kFade; t += engine().time().deltaTime) {
        label->color = {0.f, 0.f, 0.f, static_cast<float>(std::clamp(1.0 - t / kFade, 0.0, 1.0))};
        co_await engine::NextFrame();
    }
    label->setEnabled(false);
    label->color = engine::Color::white();
}
