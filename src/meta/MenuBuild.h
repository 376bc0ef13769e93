#pragma once
#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/UIBuild.h"
#include "platform/Text.h"
#include "platform/Vec2.h"

namespace engine {
class Engine;
class Image;
}

// The pieces the meta-game's screens are put together from, in code: anchored UI objects,
// pictures, labels, canvases and buttons, in the play screen's look.
namespace menu {

inline constexpr engine::Color kGold{1.f, 0.74f, 0.004f, 1.f};
inline constexpr engine::Color kCream{1.f, 0.97f, 0.9f, 1.f};
inline constexpr engine::Color kInk{0.17f, 0.11f, 0.08f, 1.f};

// The engine's building pieces, by the names the screens use.
using engine::canvasRoot;
using engine::caption;
using engine::fullScreen;
using engine::picture;
using engine::uiObject;
// A label whose Spanish text `es` replaces its own (English) text on Spanish devices, through the
// LocalizableText on its object, when the label first runs.
engine::Text& localized(engine::Text& label, const std::string& es);

enum class Click { Sound, Silent };
// A picture that is a button; the caption, when given, sits on it (its object is name + "Text"). A
// press plays the click first, unless the action has a sound of its own (Click::Silent).
engine::GameObject& pushButton(engine::Engine& e, const std::string& name, engine::GameObject& parent,
                               engine::Vec2 pos, engine::Vec2 size, const std::string& sprite,
                               std::function<void()> action, const std::string& text = {}, int textSize = 40,
                               Click click = Click::Sound);
// The click of the menus' buttons, when a sound player exists.
void playClick();

}  // namespace menu
