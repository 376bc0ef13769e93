#include "app/Game.h"

#include "app/DemoScene.h"
#include "app/Runner.h"
#include "mechanics/CamFollow.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "session/MapLevelManager.h"

namespace app {

void registerGame(engine::Engine& engine, Runner* runner) {
    auto& registry = engine.registry();
    MapLevelManager::Register(registry);
    CamFollow::Register(registry);
    registerDemo(engine, runner);
}

const char* firstScene() { return "Demo"; }

}  // namespace app
