#include "GameEngine.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameComponents.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "play/Utils.h"

namespace fuzzing {

// The game's components, registered as the game registers them.
void registerGameComponents(engine::Engine& engine) {
    app::registerGameComponents(engine.registry());
    Utils::Attach(engine);
}

engine::Engine& gameEngine() {
    static std::unique_ptr<engine::Engine> engine = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EngineConfig config;
        config.headless = true;
        config.assetsDir = BRASQUEL_FUZZ_ASSETS_DIR;
        config.dataDir = std::filesystem::temp_directory_path() / "brasquel-fuzz-engine";
        config.seed = 1;
        config.clock = 0;
        auto e = std::make_unique<engine::Engine>(config);
        registerGameComponents(*e);
        return e;
    }();
    return *engine;
}

void clearScene(engine::Engine& engine) {
    bool any = false;
    for (auto& o : engine.objects())
        if (!o->destroyed() && !o->parent()) {
            // Switched off first, so that the frame that removes the copy does not play it.
            o->setActive(false);
            engine.Destroy(*o);
            any = true;
        }
    if (any) engine.Frame();
}

}  // namespace fuzzing
