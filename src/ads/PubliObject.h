#pragma once

namespace engine {
class Engine;
}
class PubliController;

// The ad controller's object as the first scene places it: the controller with the reward relay
// and the loaded-video counter, and one child per network with its adapter (AdMob, then Velora).
// Its waterfalls and scene lists are the game's: banners in the menu only,
// interstitials on every scene load, placement 1 for the more-apps button.
PubliController& buildPubliController(engine::Engine& e);
