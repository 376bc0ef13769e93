#include "app/Game.h"

#include "app/DemoScene.h"
#include "app/Runner.h"
#include "platform/Engine.h"

namespace app {

void registerGame(engine::Engine& engine, Runner* runner) {
    registerDemo(engine, runner);
}

const char* firstScene() { return "Demo"; }

}  // namespace app
