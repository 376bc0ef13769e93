#pragma once

namespace engine {
class Engine;
}

// The first scene of the app: the loading picture, the long-lived hearts manager, and the
// LoadingManager that moves on to "MainMenu".
void buildLoadingScene(engine::Engine& engine);
