/*
 * Builds UI trees through the engine: canvasRoot makes the top, uiObject and fullScreen hang
 * objects under a parent, and picture and caption add a graphic to an object already made. Each
 * returns a reference, so the caller can go on changing what the helper set.
 */
#include "platform/UIBuild.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"

namespace engine {

GameObject& uiObject(Engine& e, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = e.CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    // Equal anchors pin the object to one point of the parent rather than spanning a part of it.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o;
}

GameObject& fullScreen(Engine& e, const std::string& name, GameObject& parent) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().stretch();
    return o;
}

Image& picture(GameObject& o, const std::string& sprite, bool raycast) {
    auto& img = o.AddComponent<Image>();
    img.spritePath = sprite;
    img.preserveAspect = true;
    img.raycastTarget = raycast;
    return img;
}

Text& caption(GameObject& o, const std::string& text, int size, Color color, TextAlign align) {
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.bold = true;
    t.alignment = align;
    t.verticalAlignment = TextVerticalAlign::Middle;
    // Text takes presses by default and would otherwise catch those meant for what lies beneath
    // it.
    t.raycastTarget = false;
    return t;
}

GameObject& canvasRoot(Engine& e, const std::string& name, int order) {
    GameObject& c = e.CreateObject(name);
    // UISystem starts its walk at canvases, so objects without one above them are not drawn.
    c.AddComponent<Canvas>().sortingOrder = order;
    c.AddComponent<RectTransform>().stretch();
    return c;
}

}  // namespace engine
