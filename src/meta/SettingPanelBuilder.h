#pragma once

namespace engine {
class GameObject;
}
class SettingPanel;

// Makes the settings popup, hidden, under a canvas object (its rectangle fills the canvas, a dim
// cover blocks what lies below). Show() on the result opens it.
SettingPanel& buildSettingPanel(engine::GameObject& canvas);
