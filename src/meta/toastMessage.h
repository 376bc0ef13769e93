#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace engine {
class Text;
}

// A short message that fades in over half a second, stays, and fades out over half a second.
// Two toasts that overlap drive the same label; the later one's steps overwrite the earlier's.
class toastMessage : public engine::Component {
public:
    engine::Text* txt = nullptr;

    void showToast(const std::string& s) { showToast(s, 2); }
    void showToast(const std::string& text, int duration);

    static constexpr double kFade = 0.5;

private:
    engine::Coroutine Show(std::string text, int duration);
};
