/*
 * Puts together captioned buttons and two-language labels from the engine's UI pieces. A button is
 * one object that holds the picture and the press handler, with a child label when there is text.
 * Its press runs playClick before the given action, unless the caller asked for silence.
 */
#include "meta/MenuBuild.h"

#include "platform/UIBuild.h"

#include "meta/LocalizableText.h"
#include "meta/SoundManager.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"

namespace menu {

using engine::GameObject;

GameObject& pushButton(engine::Engine& e, const std::string& name, GameObject& parent, engine::Vec2 pos,
                       engine::Vec2 size, const std::string& sprite, std::function<void()> action,
                       const std::string& text, int textSize, Click click) {
    GameObject& b = uiObject(e, name, parent, {0.5f, 0.5f}, pos, size);
    picture(b, sprite);
    if (click == Click::Sound)
        b.AddComponent<engine::Button>().AddListener([action = std::move(action)] {
            playClick();
            action();
        });
    else b.AddComponent<engine::Button>().AddListener(std::move(action));
    if (!text.empty()) {
        GameObject& t = fullScreen(e, name + "Text", b);
        // The label covers the whole button, so it must let presses through to the button beneath.
        caption(t, text, textSize, kCream).raycastTarget = false;
    }
    return b;
}

engine::Text& localized(engine::Text& label, const std::string& es) {
    // The English entry is taken from the label as it stands now, so its text must be set before
    // this call.
    label.gameObject().AddComponent<LocalizableText>().textList = {{"en", label.text}, {"es", es}};
    return label;
}

void playClick() {
    if (auto* s = GameSounds::Instance()) s->PlaySound(SoundManager::acClick);
}

}  // namespace menu
