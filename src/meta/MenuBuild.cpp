#include "meta/MenuBuild.h"

#include "meta/LocalizableText.h"
#include "meta/SoundManager.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"

namespace menu {

using engine::GameObject;

GameObject& uiObject(engine::Engine& e, const std::string& name, GameObject& parent, engine::Vec2 anchor,
                     engine::Vec2 pos, engine::Vec2 size) {
    GameObject& o = e.CreateObject(name, &parent);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

GameObject& fullScreen(engine::Engine& e, const std::string& name, GameObject& parent) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<engine::RectTransform>().stretch();
    return o;
}

engine::Image& picture(GameObject& o, const std::string& sprite, bool raycast) {
    auto& img = o.AddComponent<engine::Image>();
    img.spritePath = sprite;
    img.preserveAspect = true;
    img.raycastTarget = raycast;
    return img;
}

engine::Text& caption(GameObject& o, const std::string& text, int size, engine::Color color, engine::TextAlign align) {
    auto& t = o.AddComponent<engine::Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.bold = true;
    t.alignment = align;
    t.verticalAlignment = engine::TextVerticalAlign::Middle;
    t.raycastTarget = false;
    return t;
}

GameObject& canvasRoot(engine::Engine& e, const std::string& name, int order) {
    GameObject& c = e.CreateObject(name);
    c.AddComponent<engine::Canvas>().sortingOrder = order;
    c.AddComponent<engine::RectTransform>().stretch();
    return c;
}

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
        caption(t, text, textSize, kCream).raycastTarget = false;
    }
    return b;
}

engine::Text& localized(engine::Text& label, const std::string& es) {
    label.gameObject().AddComponent<LocalizableText>().textList = {{"en", label.text}, {"es", es}};
    return label;
}

void playClick() {
    if (auto* s = GameSounds::Instance()) s->PlaySound(SoundManager::acClick);
}

}  // namespace menu
