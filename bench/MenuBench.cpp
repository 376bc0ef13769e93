// The menu's speed as a player feels it, in a window (SDL's offscreen driver when there is no
// display): from the process start to the menu, from a tap on the level grid to the level's first
// frame, and the drawing of one menu frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/UISystem.h"
#include "play/Utils.h"

namespace {

struct Folder {
    std::filesystem::path path;
    Folder() {
        char tmpl[] = "/tmp/brasquel-menu-bench-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void useOffscreenWithoutADisplay() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// A windowed game on its own data folder, started in the first scene and run until the menu's
// first frame has been drawn.
struct WindowedGame {
    Folder data;
    std::unique_ptr<engine::Engine> e;

    WindowedGame() {
        useOffscreenWithoutADisplay();
        engine::EngineConfig c;
        c.headless = false;
        c.assetsDir = BRASQUEL_ASSETS_DIR;
        c.dataDir = data.path;
        c.seed = 1;
        e = std::make_unique<engine::Engine>(c);
        app::registerGame(*e, nullptr);
        e->StartScene(app::firstScene());
        while (e->activeScene() != "MainMenu") e->Frame();
        e->Frame();
    }
    ~WindowedGame() {
        e.reset();
        Utils::Detach();
    }

    void tap(const std::string& name) {
        engine::GameObject* o = e->Find(name);
        if (!o) return;
        auto r = e->ui().screenRect(*o);
        if (!r) return;
        e->input().queuePress(r->center());
        e->input().queueRelease(r->center());
    }
};

// The whole program, as a player starts it: until the menu scene is up.
void BM_ProcessStartToMenu(benchmark::State& state) {
    useOffscreenWithoutADisplay();
    Folder data;
    std::string cmd = std::string("'") + BRASQUEL_EXE + "' --data-dir '" + data.path.string() +
                      "' --until MainMenu > /dev/null 2>&1";
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("the game did not reach the menu");
}
BENCHMARK(BM_ProcessStartToMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

// In one process: the engine and its window made, the loading scene, the menu built and its first
// frame drawn.
void BM_StartToMenuFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto game = std::make_unique<WindowedGame>();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_StartToMenuFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// A tap on level 1 of the grid to the first drawn frame of the level, the loading animation's
// tenth of a second included.
void BM_GridTapToLevelFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        WindowedGame game;
        game.tap("btnPlay");
        game.e->Frame();
        game.e->Frame();
        game.tap("world1");
        game.e->Frame();
        game.e->Frame();
        game.e->Frame();
        auto start = std::chrono::steady_clock::now();
        game.tap("LevelItem1");
        while (game.e->activeScene() != "MainGame") game.e->Frame();
        game.e->Frame();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_GridTapToLevelFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// The drawing of one frame of the menu (world and canvases, presented).
void BM_MenuFrameDraw(benchmark::State& state) {
    WindowedGame game;
    for (auto _ : state) game.e->renderer().render();
}
BENCHMARK(BM_MenuFrameDraw)->Unit(benchmark::kMillisecond);

}  // namespace
