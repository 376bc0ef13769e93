#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "ads/AdServiceSettings.h"
#include "ads/PubliController.h"
#include "ads/PubliObject.h"
#include "ads/PubliSetup.h"
#include "app/DemoAdService.h"
#include "app/Game.h"
#include "session/LevelOverride.h"
#include "app/InQuotes.h"
#include "app/LevelFileChoice.h"
#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Solver.h"
#include "app/StartChecks.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "session/LevelCheck.h"
#include "session/LevelConfig.h"
#include "session/LevelManager.h"
#include "session/TiledTypes.h"
#include "play/Utils.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parseArgs(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "brasquel: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::helpText(), stdout);
        return 0;
    }
    if (int code = options->assetsDir.empty() ? 0 : app::checkAssetsFolder(options->assetsDir)) return code;
    // The solver makes its engines in the processes that play; this one only leads them.
    if (!options->solve.empty()) return app::solve(*options);
    std::vector<app::ScriptAction> script;
    bool replayNamesLevel = false;
    if (!options->script.empty()) {
        auto s = app::loadScript(options->script, error);
        if (!s) {
            std::fprintf(stderr, "brasquel: %s\n", error.c_str());
            return 2;
        }
        script = std::move(s->actions);
        // A replay names the level it plays and its scene, unless the command line names them.
        if (options->levelFile.empty()) {
            options->levelFile = s->level;
            replayNamesLevel = !s->level.empty();
        }
        if (options->scene.empty()) options->scene = s->scene;
    }

    engine::EngineConfig config;
    // The level tools never show anything nor touch the player's own store.
    bool levelTool = options->checkLevels || !options->exportTiledTypes.empty();
    config.headless = options->headless || levelTool;
    config.assetsDir = options->assetsDir.empty() ? BRASQUEL_ASSETS_DIR : options->assetsDir;
    config.dataDir = !options->dataDir.empty() ? std::filesystem::path(options->dataDir)
                     : levelTool              ? std::filesystem::temp_directory_path() / "brasquel-level-tools"
                                              : std::filesystem::path(app::defaultDataDir());
    config.seed = options->seed ? *options->seed : std::random_device{}();
    config.lang = options->lang;
    config.country = options->country;
    config.clock = options->clock;

    if (!options->adCa.empty() && !std::filesystem::is_regular_file(options->adCa)) {
        std::fprintf(stderr, "brasquel: --ad-ca: no certificate file %s\n", app::inQuotes(options->adCa).c_str());
        return 2;
    }
    // Made before the engine so that it outlives every request the engine sends it.
    std::unique_ptr<adservice::AdService> demoAds;
    if (options->adService == "demo" && !levelTool) {
        demoAds = app::startDemoAdService(config.assetsDir, config.dataDir, error);
        if (!demoAds) std::fprintf(stderr, "brasquel: the demo ad service did not start (%s); no ads\n", error.c_str());
    }

    engine::Engine engine(config);
    ads::AdServiceSettings& adService = ads::AdServiceSettings::state();
    adService.url = demoAds ? demoAds->url() : options->adService == "demo" ? "none" : options->adService;
    adService.caFile = demoAds ? demoAds->caFile().string() : options->adCa;
    if (!options->trace.empty() && !engine.trace().open(options->trace)) {
        std::fprintf(stderr, "brasquel: cannot write trace %s\n", app::inQuotes(options->trace).c_str());
        return 1;
    }
    app::Runner runner(engine, *options);
    try {
        app::registerGame(engine, &runner);
    } catch (const std::logic_error& e) {
        std::fprintf(stderr, "brasquel: %s\n", e.what());
        return 1;
    }
    // The game's plan comes from its ad service, never from the built-in defaults.
    PubliSetup::state().defaultPlan = false;
    if (options->checkLevels) return session::checkLevels(engine);
    if (!options->exportTiledTypes.empty()) return session::exportTiledTypes(engine, options->exportTiledTypes);
    if (!options->levelFile.empty()) {
        if (int code = app::chooseLevelFile(engine, options->levelFile, LevelOverride::state().file)) return code;
        // A replay of a listed map plays it at its place in the list: its number, its world's look.
        if (replayNamesLevel && !options->level) options->level = app::listedLevelNumber(engine, LevelOverride::state().file);
    }
    // A run that names a level (a replay, a map file, a level number) plays it, past the menu.
    bool namesALevel = !options->levelFile.empty() || options->level;
    std::string scene = !options->scene.empty() ? options->scene : namesALevel ? app::playScene() : app::firstScene();
    if (!engine.HasScene(scene)) {
        std::fprintf(stderr, "brasquel: no scene named %s\n", app::inQuotes(scene).c_str());
        return 2;
    }
    if (options->level) {
        if (int code = app::checkLevelNumber(engine, scene, *options->level, !options->levelFile.empty())) return code;
        Utils::setLevel(*options->level - 1);
        LevelOverride::state().level = *options->level;  // the bonus scene plays "levels/Level N"
    }
    engine.StartScene(scene);
    // The ad controller belongs to the first scene, whichever it is, and lives on through the others.
    if (PubliSetup::enabled() && !PubliController::Instance()) buildPubliController(engine);
    return runner.run(std::move(script));
}
