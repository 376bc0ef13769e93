#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Vec2.h"

// Putting screens together in code: an anchored UI object, a picture, a label, a canvas. The play
// scene, the menus, the settings panel and the demo ads are all built from these.
namespace engine {

class Engine;
class Image;

// A UI object under `parent`, its anchor point at `anchor` (0..1 of the parent), placed at `pos`
// from it and `size` big, in canvas units.
GameObject& uiObject(Engine& e, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size);
// A UI object stretched over the whole parent.
GameObject& fullScreen(Engine& e, const std::string& name, GameObject& parent);
// A picture by resource path, kept to its aspect; `raycast`: it takes presses (and blocks those beneath).
Image& picture(GameObject& o, const std::string& sprite, bool raycast = true);
// A bold label, centred upright, that takes no presses.
Text& caption(GameObject& o, const std::string& text, int size, Color color, TextAlign align = TextAlign::Center);
// A root canvas over the whole screen, drawn in `order` among the others.
GameObject& canvasRoot(Engine& e, const std::string& name, int order);

}  // namespace engine
