#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../platform/TestEngine.h"
#include "app/Game.h"
#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "mechanics/SpawnObject.h"
#include "mechanics/StickBarrier.h"
#include "mechanics/Unit.h"
#include "platform/BoxCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "session/GameManager.h"
#include "session/LevelList.h"
#include "session/LevelOverride.h"
#include "play/Utils.h"

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

// Watches the units of a level frame by frame and counts those that got where no flow can take
// them. A unit has escaped when its centre is outside the box of the level's fixed walls, or below
// the top of a floor ("Wall_Bottom") it stands over, or when it went from one side of a closed pin
// to the other within the pin's span. A pin is closed while it rests where it started and shows.
class ChamberWatch {
public:
    explicit ChamberWatch(engine::Engine& e) : e_(e) {}

    void frame() {
        if (!ready_) start();
        for (Unit* u : units_) {
            if (!u->gameObject().activeInHierarchy() || flagged_.count(u)) continue;
            Vec2 p = u->gameObject().position();
            if (!area_.contains(p)) flag(u, "left the level's walls");
            for (const engine::Rect& f : floors_)
                if (p.x > f.x && p.x < f.x + f.w && p.y < f.y + f.h - kSlack) flag(u, "went below the floor");
        }
        for (Pin& pin : pins_) {
            bool closed = pin.stick->gameObject().activeInHierarchy() && !pin.stick->beginMove &&
                          (pin.stick->gameObject().position() - pin.at).length() < 1e-3f;
            for (Unit* u : units_) {
                Vec2 p = u->gameObject().position();
                int side = pin.sideOf(p);
                auto& last = pin.sides[u];
                if (closed && pin.wasClosed && side != 0 && last != 0 && side != last && !flagged_.count(u))
                    flag(u, "passed through " + pin.stick->gameObject().name);
                if (side != 0) last = side;
                else if (!pin.spans(p)) last = 0;
            }
            pin.wasClosed = closed;
        }
    }

    int escaped() const { return static_cast<int>(flagged_.size()); }
    const std::vector<std::string>& reasons() const { return reasons_; }
    int units() const { return static_cast<int>(units_.size()); }

private:
    static constexpr float kSlack = 0.02f;

    struct Pin {
        StickBarrier* stick = nullptr;
        Vec2 at{};           // where it rests
        engine::Rect box{};  // its solid shape there
        bool across = true;  // wider than tall: it parts above from below
        bool wasClosed = true;
        std::map<Unit*, int> sides;
        bool spans(Vec2 p) const {
            return across ? p.x > box.x && p.x < box.x + box.w : p.y > box.y && p.y < box.y + box.h;
        }
        // -1 or 1 for the two sides, 0 when outside its span.
        int sideOf(Vec2 p) const {
            if (!spans(p)) return 0;
            float mid = across ? box.y + 0.5f * box.h : box.x + 0.5f * box.w;
            return (across ? p.y : p.x) < mid ? -1 : 1;
        }
    };

    void start() {
        ready_ = true;
        bool first = true;
        for (auto& o : e_.objects()) {
            if (o->destroyed()) continue;
            if (auto* heap = o->GetComponent<SpawnObject>())
                for (Unit* u : heap->gGems) units_.push_back(u);
            if (auto* stick = o->GetComponent<StickBarrier>()) {
                Pin pin;
                pin.stick = stick;
                pin.at = o->position();
                for (auto* c : o->GetComponentsInChildren<engine::Collider2D>())
                    if (!c->isTrigger()) pin.box = c->bounds();
                pin.across = pin.box.w >= pin.box.h;
                pins_.push_back(pin);
            }
            if (o->GetComponentInParent<engine::Rigidbody2D>()) continue;
            for (auto* c : o->GetComponents<engine::Collider2D>()) {
                if (c->isTrigger() || !c->inWorld()) continue;
                engine::Rect b = c->bounds();
                if (o->tag == "Wall_Bottom") floors_.push_back(b);
                if (first) {
                    area_ = b;
                    first = false;
                } else {
                    float x0 = std::min(area_.x, b.x), y0 = std::min(area_.y, b.y);
                    float x1 = std::max(area_.x + area_.w, b.x + b.w), y1 = std::max(area_.y + area_.h, b.y + b.h);
                    area_ = {x0, y0, x1 - x0, y1 - y0};
                }
            }
        }
    }

    void flag(Unit* u, const std::string& why) {
        if (!flagged_.insert({u, why}).second) return;
        Vec2 p = u->gameObject().position();
        reasons_.push_back(u->gameObject().name + " " + why + " at (" + std::to_string(p.x) + ", " +
                           std::to_string(p.y) + ") after " + std::to_string(e_.time().time) + " s");
    }

    engine::Engine& e_;
    bool ready_ = false;
    std::vector<Unit*> units_;
    std::vector<Pin> pins_;
    std::vector<engine::Rect> floors_;
    engine::Rect area_{};
    std::map<Unit*, std::string> flagged_;
    std::vector<std::string> reasons_;
};

struct Played {
    int units = 0, escaped = 0;
    std::vector<std::string> reasons;
};

// A replay or script played as the runner plays it headless, the watch looking after every frame.
Played play(const std::string& file, double seconds) {
    Played out;
    std::string error;
    auto script = app::loadScript(file, error);
    EXPECT_TRUE(script) << file << ": " << error;
    if (!script) return out;
    enginetest::TempDir dir;
    app::RunnerOptions o;
    o.headless = true;
    o.dataDir = dir.path.string();
    o.seed = 1;
    o.until = "END";
    o.maxSeconds = seconds;
    {
        engine::Engine e(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        app::Runner runner(e, o);
        app::registerGame(e, &runner);
        ChamberWatch watch(e);
        runner.addFault([&watch]() -> std::optional<app::Runner::Fault> {
            watch.frame();
            return std::nullopt;
        });
        fs::path beside = fs::path(file).parent_path() / script->level;
        std::error_code ec;
        LevelOverride::state().file = fs::is_regular_file(beside, ec) ? fs::absolute(beside).string() : script->level;
        e.StartScene(script->scene.empty() ? std::string("MainGame") : script->scene);  // a replay plays its level at once
        EXPECT_EQ(runner.run(std::move(script->actions)), 0) << file;
        out.units = watch.units();
        out.escaped = watch.escaped();
        out.reasons = watch.reasons();
    }
    return out;
}

std::vector<std::string> listedLevelReplays() {
    std::vector<std::string> listed;
    {
        enginetest::TempDir dir;
        engine::Engine e(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        if (auto list = session::LevelList::Load(e)) listed = list->files();
    }
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(BRASQUEL_TEST_DIR, ec)) {
        if (entry.path().extension() != ".json" || entry.path().parent_path().filename() != "replays") continue;
        std::string error;
        auto s = app::loadScript(entry.path().string(), error);
        if (s && s->scene.empty() && std::find(listed.begin(), listed.end(), s->level) != listed.end())
            out.push_back(entry.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Every listed level, played by each of its replays to the end, and the heaviest heaps of all:
// no unit leaves its chamber by going through a wall, a floor or a closed pin.
TEST(UnitsStayInChambers, InEveryListedLevelAndTheHeaviestHeaps) {
    auto replays = listedLevelReplays();
    ASSERT_FALSE(replays.empty());
    std::vector<std::pair<std::string, double>> runs;
    for (auto& r : replays) runs.push_back({r, 40.0});
    runs.push_back({BRASQUEL_TEST_DIR "/mechanics/scripts/units_heavy.json", 8.0});
    int levelsWithUnits = 0;
    for (auto& [file, seconds] : runs) {
        SCOPED_TRACE(file);
        Played p = play(file, seconds);
        levelsWithUnits += p.units > 0;
        EXPECT_EQ(p.escaped, 0) << p.reasons.front();
    }
    EXPECT_GT(levelsWithUnits, 2);
}

// The watch itself: a unit put through a closed pin, or under the floor, counts as escaped; units
// that fall through an open pin do not.
class Watched : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::unique_ptr<engine::Engine> e;

    void SetUp() override {
        e = std::make_unique<engine::Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        app::registerGame(*e, nullptr);
        auto& gm = e->CreateObject("GameManager").AddComponent<GameManager>();
        gm.isTest = true;
        wall("Floor", {0, -0.25f}, {6, 0.5f}).tag = "Wall_Bottom";
        wall("Left", {-3.25f, 3}, {0.5f, 7});
        wall("Right", {3.25f, 3}, {0.5f, 7});
    }
    void TearDown() override {
        e.reset();
        Utils::Detach();
    }
    engine::GameObject& wall(const std::string& name, Vec2 at, Vec2 size) {
        engine::GameObject& o = e->CreateObject(name);
        o.setPosition(at);
        o.AddComponent<engine::BoxCollider2D>().setSize(size);
        return o;
    }
    SpawnObject& heap(int count, Vec2 at) {
        engine::GameObject* h = enginetest::copyTemplate(*e, "WaterHeap", at);
        auto* s = h->GetComponent<SpawnObject>();
        s->totalGems = count;
        s->loadObjectChild = false;
        s->Fill();
        return *s;
    }
    StickBarrier& pin(Vec2 at) {
        engine::GameObject* p = enginetest::copyTemplate(*e, "Pin", at);
        return *p->GetComponent<StickBarrier>();
    }
};

TEST_F(Watched, CountsAUnitPutThroughAClosedPinOrUnderTheFloor) {
    StickBarrier& p = pin({0, 3});
    SpawnObject& h = heap(12, {0, 4});
    ChamberWatch watch(*e);
    e->Frame(0.f);
    watch.frame();
    e->Frame(0.02f);
    watch.frame();
    ASSERT_EQ(watch.escaped(), 0);
    ASSERT_GE(h.gGems.size(), 2u);
    // As a unit too fast for its contacts would go: from above the pin to below it in one step.
    Vec2 above = h.gGems[0]->gameObject().position();
    h.gGems[0]->gameObject().setPosition({above.x, p.gameObject().position().y - 0.5f});
    h.gGems[1]->gameObject().setPosition({1.f, -0.3f});
    watch.frame();
    EXPECT_EQ(watch.escaped(), 2);
    ASSERT_EQ(watch.reasons().size(), 2u);
    EXPECT_NE(watch.reasons()[0].find("below the floor"), std::string::npos) << watch.reasons()[0];
    EXPECT_NE(watch.reasons()[1].find("passed through"), std::string::npos) << watch.reasons()[1];
}

TEST_F(Watched, UnitsFallingThroughAnOpenPinStayCounted) {
    StickBarrier& p = pin({0, 3});
    heap(30, {0, 4});
    ChamberWatch watch(*e);
    e->Frame(0.f);
    for (int i = 0; i < 30; ++i) {
        e->Frame(0.02f);
        watch.frame();
    }
    p.gameObject().setActive(false);  // pulled and gone
    for (int i = 0; i < 150; ++i) {
        e->Frame(0.02f);
        watch.frame();
    }
    EXPECT_EQ(watch.escaped(), 0) << (watch.reasons().empty() ? "" : watch.reasons().front());
}

// A unit shot at a pin faster than it can cross its own width in a step is held on its side.
TEST_F(Watched, AUnitFasterThanItsContactsStopsAtThePin) {
    pin({0, 3});
    for (float speed : {10.f, 30.f, 60.f, 100.f}) {
        SCOPED_TRACE(speed);
        engine::GameObject* u = enginetest::copyTemplate(*e, "WaterUnit", {0, 5});
        ASSERT_NE(u, nullptr);
        e->Frame(0.f);
        u->GetComponent<engine::Rigidbody2D>()->setVelocity({0, -speed});
        for (int i = 0; i < 30; ++i) e->Frame(0.02f);
        EXPECT_GT(u->position().y, 3.f);
        e->Destroy(*u);
        e->Frame(0.f);
    }
}

}  // namespace
