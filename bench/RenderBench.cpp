/*
 * Times the renderer on one fixed scene: BM_SoftwareFrame draws the whole picture, BM_Visibility
 * runs the visibility update alone. Each builds its own RenderScene, which writes its pictures to
 * a temporary folder, starts a headless engine on it, fills the scene and runs one frame before
 * the timed loop. No engine frame runs inside the loops, so the iterations repeat the same work.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/PolygonRenderer.h"
#include "platform/Renderer.h"
#include "platform/SpriteRenderer.h"

using namespace engine;

namespace {

// A scene of a busy level: ~200 sprites (SVG and PNG, some turned or mirrored) and a few
// concave, partly textured polygons, in its own asset folder.
struct RenderScene {
    std::filesystem::path root;
    std::unique_ptr<Engine> e;

    RenderScene() {
        char tmpl[] = "/tmp/brasquel-bench-XXXXXX";
        root = mkdtemp(tmpl);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the engine starts.
        std::ofstream(root / "pin.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="120">)"
                                        << R"(<rect x="5" y="5" width="50" height="110" rx="20" fill="#c0a050"/>)"
                                        << R"(<circle cx="30" cy="30" r="18" fill="#603010"/></svg>)";
        SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(png, nullptr, SDL_MapRGBA(png->format, 40, 160, 90, 255));
        IMG_SavePNG(png, (root / "coin.png").string().c_str());
        SDL_FreeSurface(png);

        EngineConfig config;
        config.headless = true;
        config.assetsDir = root;
        config.dataDir = root / "data";
        e = std::make_unique<Engine>(config);
        GameObject& cam = e->CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>().backgroundColor = {0.1f, 0.15f, 0.2f, 1};
        // Ten columns by twenty rows, as i / 10 is a whole-number division: sprite 57 is column 7,
        // row 5, at x 1.7, y -3. Turned sprites have an odd i and mirrored ones an even i, so none
        // is both.
        for (int i = 0; i < 200; ++i) {
            GameObject& o = e->CreateObject("sprite");
            o.setPosition({-3.2f + (i % 10) * 0.7f, -6.f + (i / 10) * 0.6f});
            if (i % 4 == 1) o.setRotation(static_cast<float>(i * 7 % 360));
            if (i % 6 == 2) o.setLocalScale({-1, 1});
            auto& r = o.AddComponent<SpriteRenderer>();
            r.spritePath = i % 3 == 0 ? "coin" : "pin";
            r.sortingOrder = i % 5;
        }
        // A U shape: the notch between x -1 and 1 above y 0 makes it concave.
        const std::vector<Vec2> u{{-2, -1}, {2, -1}, {2, 1}, {1, 1}, {1, 0}, {-1, 0}, {-1, 1}, {-2, 1}};
        for (int i = 0; i < 4; ++i) {
            GameObject& o = e->CreateObject("ground");
            o.setPosition({0, -5.f + i * 3.f});
            auto& p = o.AddComponent<PolygonRenderer>();
            p.points = u;
            p.color = {0.5f, 0.4f, 0.3f, 1};
            if (i % 2 == 0) p.spritePath = "coin";
            p.sortingOrder = -1;
        }
        e->Frame();
    }
    ~RenderScene() {
        // The engine is released before its files go. Its data folder lies inside root, so one
        // remove_all clears both.
        e.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

void BM_SoftwareFrame(benchmark::State& state) {
    RenderScene scene;
    Renderer& r = scene.e->renderer();
    for (auto _ : state) {
        r.render();
        // SDL may batch draw commands; the flush makes them run inside the timed iteration.
        SDL_RenderFlush(r.sdl());
    }
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

void BM_Visibility(benchmark::State& state) {
    RenderScene scene;
    Renderer& r = scene.e->renderer();
    for (auto _ : state) r.updateVisibility();
}
BENCHMARK(BM_Visibility)->Unit(benchmark::kMicrosecond);

}  // namespace
