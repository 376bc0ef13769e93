/*
 * Drives the engine one frame at a time. Due script actions go into the input queue, a running
 * swipe adds its next point, the engine plays the frame, and then faults, the awaited state and
 * the time limit decide whether to go on. States, faults and report sections are callbacks kept
 * here, and an awaited state must be added before the run starts, because its name is checked
 * first. Once the loop has ended, for whatever reason, the final screenshot and the report are
 * still written if asked for.
 */
#include "app/Runner.h"

#include <fstream>
#include <SDL.h>

#include "app/InQuotes.h"
#include "app/Notice.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/SettingsStore.h"
#include "platform/UISystem.h"
#include "platform/WebClient.h"

namespace app {

using engine::Vec2;

Runner::Runner(engine::Engine& engine, RunnerOptions options) : engine_(engine), options_(std::move(options)) {}

void Runner::addUntil(const std::string& name, std::function<bool()> reached) { untils_[name] = std::move(reached); }

void Runner::addReportSection(const std::string& key, std::function<nlohmann::json()> section) {
    sections_.emplace_back(key, std::move(section));
}

void Runner::addFault(std::function<std::optional<Fault>()> check) { faults_.push_back(std::move(check)); }

std::optional<Vec2> Runner::worldToScreen(Vec2 world) const {
    engine::Camera* cam = engine_.renderer().mainCamera();
    if (!cam) return std::nullopt;
    return cam->WorldToScreenPoint(world);
}

std::optional<Vec2> Runner::centreOnScreen(const engine::GameObject& o, bool uiOnly) const {
    // A UI object gives the centre of its screen rectangle. Anything else goes through the main
    // camera, from the middle of its collider if it has one, since its position need not be the
    // middle of its shape.
    if (auto r = engine_.ui().screenRect(o)) return r->center();
    if (uiOnly) return std::nullopt;
    Vec2 world = o.position();
    if (auto* c = o.GetComponent<engine::Collider2D>()) world = c->bounds().center();
    return worldToScreen(world);
}

bool Runner::perform(const ScriptAction& a) {
    using K = ScriptAction::Kind;
    auto& input = engine_.input();
    auto fail = [&](const std::string& what) {
        failure_ = "action " + std::to_string(a.index) + ": " + what;
        return false;
    };
    switch (a.kind) {
        case K::Tap:
        case K::Press: {
            engine::GameObject* o = engine_.Find(a.name);
            if (!o) return fail("no active object named " + inQuotes(a.name));
            auto p = centreOnScreen(*o, a.kind == K::Press);
            if (!p) return fail(a.kind == K::Press ? inQuotes(a.name) + " is not a UI button"
                                                   : "no camera shows " + inQuotes(a.name));
            input.queuePress(*p);
            input.queueRelease(*p);
            break;
        }
        case K::TapAt: {
            auto p = worldToScreen(a.from);
            if (!p) return fail("no camera to tap through");
            input.queuePress(*p);
            input.queueRelease(*p);
            break;
        }
        case K::Swipe: {
            auto from = worldToScreen(a.from), to = worldToScreen(a.to);
            if (!from || !to) return fail("no camera to swipe through");
            input.queuePress(*from);
            // Only the press is queued here; feedSwipe, called later in the same turn of the loop,
            // sends the moves and at last the release.
            swipe_ = Swipe{*from, *to, engine_.time().time, a.seconds};
            break;
        }
        case K::Back: input.queueBack(); break;
        case K::AdvanceClock: {
            auto& clock = engine_.clock();
            // A clock not yet replaced is first set to its own current reading, so the seconds are
            // added to that time.
            if (!clock.replaced()) clock.set(clock.unixSeconds());
            clock.advance(a.seconds);
            break;
        }
        case K::Screenshot:
            // The renderer has said why; the run goes on and ends as failed.
            if (!engine_.renderer().screenshot(a.name)) faulted_ = true;
            break;
    }
    engine_.trace().event("script", {{"index", a.index}});
    return true;
}

// A swipe moves the pointer a little every frame, as a finger does.
void Runner::feedSwipe() {
    if (!swipe_) return;
    // A duration of 0 counts as finished, which avoids dividing by it. A 2 second swipe begun at
    // 1.0 is a quarter of the way along at 1.5.
    double t = swipe_->duration <= 0 ? 1.0 : (engine_.time().time - swipe_->start) / swipe_->duration;
    if (t >= 1.0) {
        engine_.input().queueMove(swipe_->to);
        engine_.input().queueRelease(swipe_->to);
        swipe_.reset();
        return;
    }
    engine_.input().queueMove(Vec2::lerp(swipe_->from, swipe_->to, static_cast<float>(t)));
}

// The first fault to come, once; later frames have nothing new to say.
std::optional<Runner::Fault> Runner::checkFaults() {
    if (faultShown_) return std::nullopt;
    for (auto& check : faults_)
        if (auto fault = check()) {
            faultShown_ = faulted_ = true;
            return fault;
        }
    return std::nullopt;
}

bool Runner::untilReached() const {
    if (options_.until.empty()) return false;
    // A state's name wins over a scene of the same name.
    if (auto it = untils_.find(options_.until); it != untils_.end()) return it->second();
    return engine_.activeScene() == options_.until;
}

int Runner::run(std::vector<ScriptAction> script) {
    // Refused before the first frame, since an unknown name could never be reached and the run
    // would go on until something else ended it.
    if (!options_.until.empty() && !untils_.count(options_.until) && !engine_.HasScene(options_.until)) {
        engine_.log().error("--until: no scene or state named " + inQuotes(options_.until));
        return 2;
    }
    std::size_t next = 0;
    int code = 0;
    const bool window = !engine_.headless();
    for (;;) {
        const double now = engine_.time().time;
        // Several actions may fall due in one frame. Only the next one is looked at, so the script
        // must be in order of time. The tiny allowance lets an action at 0.5 run in a frame whose
        // summed time is a hair below 0.5.
        while (next < script.size() && script[next].at <= now + 1e-9) {
            if (!perform(script[next])) {
                engine_.log().error(failure_);
                code = 2;
                break;
            }
            ++next;
        }
        // The break above leaves only the inner loop; this one ends the run before another frame
        // is played.
        if (code) break;
        feedSwipe();
        // Headless frames outrun the clock, but not while an answer from the network is awaited:
        // it then lands in the frame it would for a player at 60 frames a second.
        const bool paced = window || engine_.web().inFlight() > 0;
        std::uint64_t start = paced ? SDL_GetPerformanceCounter() : 0;
        engine_.Frame();
        if (engine_.quitRequested()) break;
        if (std::optional<Fault> fault = checkFaults()) {
            // Headless the run stops here; checkFaults has already set the flag that turns the
            // exit code into 1.
            if (!window) break;
            // No menu to go back to yet: leaving ends the run, as closing the window does.
            showNotice(engine_, fault->title, fault->reason, "BACK", [this] { engine_.Quit(); });
        }
        if (untilReached()) break;
        if (options_.maxSeconds && engine_.time().time + 1e-9 >= *options_.maxSeconds) break;
        if (paced) {  // about 60 frames a second
            double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
            // A frame that took 6 ms sleeps 10 ms: 16.67 less 6, cut to whole milliseconds.
            if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
        }
    }
    // A script error keeps its code 2 even when a fault came as well.
    if (!code && faulted_) code = 1;
    if (!options_.screenshot.empty() && !engine_.renderer().screenshot(options_.screenshot) && !code) code = 1;
    if (!options_.report.empty()) {
        std::ofstream out(options_.report, std::ios::trunc);
        out << report().dump(2) << '\n';
        if (!out) {
            engine_.log().error("cannot write report " + inQuotes(options_.report));
            if (!code) code = 1;
        }
    }
    return code;
}

nlohmann::json Runner::report() const {
    nlohmann::json r = nlohmann::json::object();
    r["scene"] = engine_.activeScene();
    r["time"] = engine_.time().time;
    r["frames"] = engine_.time().frameCount;
    nlohmann::json store = nlohmann::json::object();
    for (auto& [key, value] : engine_.settings().entries())
        std::visit([&](auto& v) { store[key] = v; }, value);
    r["store"] = store;
    // Sections land beside the built-in keys, so one named "store" or "time" would replace that
    // entry.
    for (auto& [key, section] : sections_) r[key] = section();
    return r;
}

}  // namespace app
