#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../platform/TestEngine.h"
#include "session/LevelOverride.h"
#include "app/Game.h"
#include "mechanics/StickBarrier.h"
#include "mechanics/TouchManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/TrailRenderer.h"
#include "session/GameManager.h"
#include "session/LevelConfig.h"
#include "play/Utils.h"

using namespace engine;

namespace {

// The play scene on a small level of five pins, driven through the pointer as a finger would:
//   Pin A, Pin B  directional (right), parallel at y 3 and y 2, both centred on x 0
//   Pin L         directional (left) at y 0; its way is blocked by
//   Pin Post      an upright pin at x -2 (not a key pin)
//   Pin F         free, from (-0.5, -3.5) to (1.5, -3.5)
class Pins : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    std::unique_ptr<Engine> engine;

    void SetUp() override { start(); }
    // A fresh play scene on a fresh store.
    void start() {
        engine.reset();
        std::filesystem::remove_all(dir.path / "data");
        engine = std::make_unique<Engine>(enginetest::headlessConfig(dir.path / "data", BRASQUEL_ASSETS_DIR));
        LevelOverride::state().file = BRASQUEL_TEST_DIR "/mechanics/fixtures/pins_table.tmj";
        app::registerGame(*engine, nullptr);
        engine->StartScene("MainGame");
        engine->Frame();
    }
    void TearDown() override {
        engine.reset();
    }

    GameManager& gm() { return *GameManager::Instance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }
    void run(double seconds) { enginetest::runFor(*engine, seconds); }
    // Until the loading overlay has gone.
    void play() {
        for (int i = 0; i < 180 && gm().gameState != GameManager::GAMESTATE::PLAYING; ++i) engine->Frame();
        ASSERT_EQ(gm().gameState, GameManager::GAMESTATE::PLAYING);
    }

    StickBarrier& pin(const std::string& name) {
        for (auto& o : engine->objects())
            if (o->name == name)
                if (auto* p = o->GetComponent<StickBarrier>()) return *p;
        ADD_FAILURE() << "no pin " << name;
        throw std::runtime_error("no pin " + name);
    }
    std::string state(const std::string& name) { return pin(name).stateName(); }
    bool listed(const std::string& name) {
        auto& list = gm().mapLevel->lstAllStick;
        return std::find(list.begin(), list.end(), &pin(name)) != list.end();
    }

    Vec2 screen(Vec2 world) { return engine->renderer().mainCamera()->WorldToScreenPoint(world); }
    void tap(Vec2 world) {
        engine->input().queuePress(screen(world));
        engine->input().queueRelease(screen(world));
        frames(2);
    }
    void tap(const std::string& name) { tap(pin(name).gameObject().position()); }
    // A finger put down at the first point and dragged through the others, one point a frame.
    void swipe(const std::vector<Vec2>& points) {
        engine->input().queuePress(screen(points.front()));
        engine->Frame();
        for (std::size_t i = 1; i < points.size(); ++i) {
            engine->input().queueMove(screen(points[i]));
            engine->Frame();
        }
        engine->input().queueRelease(screen(points.back()));
        engine->Frame();
    }
    // Runs until the pin's state is `want`, at most `seconds`.
    bool runUntil(const std::string& name, const std::string& want, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (state(name) == want) return true;
            engine->Frame();
        }
        return state(name) == want;
    }
};

TEST_F(Pins, EveryKeyPinIsListedOnceWhenTheLevelLoads) {
    auto& list = gm().mapLevel->lstAllStick;
    EXPECT_EQ(list.size(), 4u);
    for (const char* name : {"Pin A", "Pin B", "Pin L", "Pin F"}) EXPECT_TRUE(listed(name)) << name;
    EXPECT_FALSE(listed("Pin Post"));
    EXPECT_TRUE(gm().playerMove);
}

TEST_F(Pins, ATappedDirectionalPinFliesOffScreenAndIsRemoved) {
    play();
    tap("Pin A");
    EXPECT_EQ(state("Pin A"), "moving");
    EXPECT_EQ(state("Pin B"), "resting");
    ASSERT_TRUE(runUntil("Pin A", "removed", 3.0));
    EXPECT_FALSE(pin("Pin A").gameObject().activeSelf());
    EXPECT_FALSE(listed("Pin A"));
    EXPECT_EQ(gm().mapLevel->lstAllStick.size(), 3u);
    EXPECT_GT(pin("Pin A").gameObject().position().x, 5.1f);  // its whole picture is past the right edge
}

TEST_F(Pins, ADirectionalPinOfSpeedTwoFliesAtFourUnitsASecond) {
    play();
    StickBarrier& a = pin("Pin A");
    ASSERT_FLOAT_EQ(a.moveSpeed, 2.f);
    tap("Pin A");
    float x0 = a.gameObject().position().x;
    double t0 = engine->time().fixedTime;
    run(0.5);
    float x1 = a.gameObject().position().x;
    double t1 = engine->time().fixedTime;
    EXPECT_NEAR((x1 - x0) / (t1 - t0), 4.0, 1e-3);
    EXPECT_FLOAT_EQ(a.gameObject().position().y, 3.f);
    EXPECT_NEAR(a._rig2D->velocity().x, 4.f, 1e-4);
}

TEST_F(Pins, ATapOnAMovingPinChangesNothing) {
    play();
    tap("Pin A");
    frames(3);
    tap("Pin A");
    EXPECT_EQ(state("Pin A"), "moving");
    EXPECT_FALSE(pin("Pin A").moveBack);
    EXPECT_NEAR(pin("Pin A")._rig2D->velocity().x, 4.f, 1e-4);
}

TEST_F(Pins, ASwipeStartsTheFirstPinItCrossesInEachFrame) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        const char* stateB;
    };
    for (const Case& c : {Case{"both pins crossed in one frame", {{0, 3.5f}, {0, 1.5f}}, "resting"},
                          Case{"one pin crossed in each of two frames", {{0, 3.5f}, {0, 2.5f}, {0, 1.5f}}, "moving"}}) {
        SCOPED_TRACE(c.name);
        start();
        play();
        swipe(c.path);
        EXPECT_EQ(state("Pin A"), "moving");
        EXPECT_EQ(state("Pin B"), c.stateB);
    }
}

TEST_F(Pins, ABlockedPinReturnsStaysAKeyPinAndCanBePulledAgain) {
    play();
    StickBarrier& l = pin("Pin L");
    for (int pull = 1; pull <= 2; ++pull) {
        SCOPED_TRACE("pull " + std::to_string(pull));
        tap("Pin L");
        EXPECT_EQ(state("Pin L"), "moving");
        ASSERT_TRUE(runUntil("Pin L", "returning", 0.5));
        EXPECT_LT(l.gameObject().position().x, 0.f);  // it got as far as the post
        EXPECT_FLOAT_EQ(l._rig2D->velocity().x, 0.f);
        ASSERT_TRUE(runUntil("Pin L", "resting", 5.0));
        EXPECT_NEAR(l.gameObject().position().x, 0.5f, 0.003f);
        EXPECT_TRUE(listed("Pin L"));
    }
    EXPECT_EQ(state("Pin Post"), "resting");
}

TEST_F(Pins, AFreePinGoesToItsEndBackAndToItsEndAgain) {
    play();
    StickBarrier& f = pin("Pin F");
    const Vec2 end{1.5f, -3.5f}, start{-0.5f, -3.5f};
    for (Vec2 target : {end, start, end}) {
        tap("Pin F");
        EXPECT_EQ(state("Pin F"), target == start ? "returning" : "moving");
        ASSERT_TRUE(runUntil("Pin F", "resting", 3.0));
        EXPECT_NEAR(Vec2::distance(f.gameObject().position(), target), 0.f, 0.003f);
        EXPECT_EQ(f.moveBack, target == end);  // at its end it returns on the next touch
        EXPECT_FALSE(listed("Pin F"));          // it left the key pins on its first start
        EXPECT_TRUE(f.gameObject().activeSelf());
    }
}

TEST_F(Pins, TouchesBeforeTheLevelPlaysAndAfterItEndsDoNothing) {
    ASSERT_EQ(gm().gameState, GameManager::GAMESTATE::BEGIN);  // the loading overlay is up
    tap("Pin A");
    swipe({{0, 3.5f}, {0, 1.5f}});
    EXPECT_EQ(state("Pin A"), "resting");
    EXPECT_EQ(state("Pin B"), "resting");
    play();
    for (auto end : {GameManager::GAMESTATE::WIN, GameManager::GAMESTATE::LOSE}) {
        gm().gameState = LevelState(end);
        tap("Pin A");
        tap("Pin F");
        swipe({{0, 3.5f}, {0, 1.5f}});
        EXPECT_EQ(state("Pin A"), "resting");
        EXPECT_EQ(state("Pin B"), "resting");
        EXPECT_EQ(state("Pin F"), "resting");
        EXPECT_TRUE(listed("Pin F"));
    }
}

TEST_F(Pins, APinThatLeavesTheScreenWhileReturningStays) {
    play();
    tap("Pin L");
    ASSERT_TRUE(runUntil("Pin L", "returning", 0.5));
    // The view turns away from the whole level for a frame.
    GameObject& cam = engine->renderer().mainCamera()->gameObject();
    cam.setPosition({0, 50});
    engine->Frame();
    cam.setPosition({0, 0});
    EXPECT_EQ(state("Pin L"), "returning");
    EXPECT_TRUE(pin("Pin L").gameObject().activeSelf());
    EXPECT_TRUE(listed("Pin L"));
    // A pin that was not returning counts as gone once unseen.
    EXPECT_EQ(state("Pin F"), "removed");
    EXPECT_FALSE(listed("Pin F"));
    ASSERT_TRUE(runUntil("Pin L", "resting", 5.0));
    EXPECT_NEAR(pin("Pin L").gameObject().position().x, 0.5f, 0.003f);
}

TEST_F(Pins, TheTrailShowsDuringASwipeOnlyWhenAllowed) {
    auto* touch = engine->FindObjectOfType<TouchManager>();
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(touch->trail, nullptr);  // made at start either way
    ASSERT_NE(touch->trailTransform, nullptr);
    EXPECT_FALSE(touch->trailTransform->activeSelf());
    EXPECT_FLOAT_EQ(touch->trail->time, touch->trailTime);
    EXPECT_EQ(touch->trail->numCapVertices, 2);
    play();
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        gm().canUseTrail = allowed;
        bool shown = false;
        // Below every pin but the free one, and above that.
        engine->input().queuePress(screen({-3, -2.5f}));
        engine->Frame();
        for (int i = 1; i <= 6; ++i) {
            engine->input().queueMove(screen({-3.f + 0.5f * static_cast<float>(i), -2.5f}));
            engine->Frame();
            shown = shown || touch->trailTransform->activeSelf();
        }
        EXPECT_EQ(shown, allowed);
        if (allowed) {
            EXPECT_GT(touch->trail->positionCount(), 1u);
            EXPECT_NEAR(touch->trailTransform->position().x, 0.f, 1e-3f);  // at the finger
        }
        engine->input().queueRelease(screen({0, -2.5f}));
        engine->Frame();
        EXPECT_FALSE(touch->trailTransform->activeSelf());
        EXPECT_EQ(touch->trail->positionCount(), 0u);
    }
}

}  // namespace
