#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "BenchEngine.h"
#include "Figures.h"
#include "TempDir.h"
#include "adservice/AdService.h"
#include "ads/AdServiceRequests.h"
#include "ads/PlacementPlanFetch.h"
#include "app/Game.h"
#include "platform/Engine.h"
#include "platform/WebClient.h"

// A frame of the play scene (the first level, its physics and drawing headless) while the placement
// plan and the campaigns download from the demo ad service, against a frame with nothing in flight.
// While downloading, both requests are sent again as soon as they are back, so every measured frame
// has a transfer (TLS handshake included) running on the web worker. The two kinds of frame
// alternate in blocks of 10, 300 of each, with an untimed millisecond between frames so that the
// downloading frames spread over many transfers; the counters give their medians and the ratio.

namespace {

constexpr int kFramesEach = 300;
constexpr int kBlock = 10;
constexpr auto kBetweenFrames = std::chrono::milliseconds(1);

using benchfigures::median;

void BM_FrameWhileAdsDownload(benchmark::State& state) {
    TempDir temp;
    const std::filesystem::path& dir = temp.path();
    adservice::AdService service;
    adservice::AdServiceOptions options;
    options.dataDir = adservice::AdService::shippedDataDir(BRASQUEL_ASSETS_DIR);
    options.certDir = dir / "adservice";
    std::string error;
    if (!service.start(options, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::EngineConfig c = benchConfig(dir, 7);
    auto e = std::make_unique<engine::Engine>(c);
    e->log().enabled = false;
    app::registerGame(*e, nullptr);
    e->StartScene("MainGame");
    for (int i = 0; i < 60; ++i) e->Frame();

    ads::AdServiceSettings settings;
    settings.url = service.url();
    settings.caFile = service.caFile().string();
    const ads::PlanRequest request{1, "1", ads::PlacementCounts{1, 2, 1, 1}};
    engine::WebRequest campaigns;
    campaigns.url = ads::adServiceUrl(settings.url, ads::campaignsRequestPath("AR", "es", {"puzzle"}, 1, "1"));
    campaigns.caFile = settings.caFile;
    bool planOut = false, campaignsOut = false;
    int downloads = 0;
    auto keepDownloading = [&] {
        if (!planOut) {
            planOut = true;
            ads::fetchPlacementPlan(*e, settings, request, [&](std::optional<ads::PlacementPlan>) {
                planOut = false;
                ++downloads;
            });
        }
        if (!campaignsOut) {
            campaignsOut = true;
            e->web().get(campaigns, [&](const engine::WebResponse&) {
                campaignsOut = false;
                ++downloads;
            });
        }
    };

    std::vector<double> quiet, downloading, plain, landed;
    for (auto _ : state) {
        for (int block = 0; block < kFramesEach / kBlock; ++block) {
            // Let what is in flight land before the quiet frames.
            while (planOut || campaignsOut) e->Frame();
            for (int i = 0; i < kBlock; ++i) {
                std::this_thread::sleep_for(kBetweenFrames);
                auto t0 = std::chrono::steady_clock::now();
                e->Frame();
                quiet.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
            }
            for (int i = 0; i < kBlock; ++i) {
                keepDownloading();
                std::this_thread::sleep_for(kBetweenFrames);
                int before = downloads;
                auto t0 = std::chrono::steady_clock::now();
                e->Frame();
                double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
                downloading.push_back(us);
                (downloads == before ? plain : landed).push_back(us);
            }
        }
    }
    while (planOut || campaignsOut) e->Frame();
    double q = median(quiet), d = median(downloading);
    state.counters["quiet_median_us"] = q;
    state.counters["downloading_median_us"] = d;
    state.counters["ratio"] = d / q;
    state.counters["downloads"] = downloads;
    state.counters["objects"] = static_cast<double>(e->objects().size());
    state.counters["plain_median_us"] = plain.empty() ? 0 : median(plain);
    state.counters["landed_median_us"] = landed.empty() ? 0 : median(landed);
    state.counters["landed"] = landed.size();
    e.reset();
    service.stop();
}

}  // namespace

BENCHMARK(BM_FrameWhileAdsDownload)->Iterations(1)->Unit(benchmark::kMillisecond);
