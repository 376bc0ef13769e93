/*
 * Pours heaps of small balls into an open-topped box in headless engines and watches the pool that
 * physics worlds draw on, through its two byte counters. One test builds and drops a world four
 * times and expects the pool to refill without growing. The other steps two worlds in turn and
 * expects each ball at exactly the height it reaches in a world stepped alone, so it rests on
 * equal input giving equal results.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestEngine.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorldMemory.h"
#include "platform/Rigidbody2D.h"

using namespace engine;

namespace {

// A box with a heap of balls poured into it, stepped until they lie in contact with each other.
struct PouredHeap {
    // Declared before the engine, so it is made first and destroyed after it.
    enginetest::TempDir dir;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(enginetest::headlessConfig(dir.path));
    std::vector<Rigidbody2D*> balls;

    explicit PouredHeap(int count) {
        auto wall = [&](Vec2 at, Vec2 size) {
            GameObject& o = engine->CreateObject("wall");
            o.setPosition(at);
            o.AddComponent<BoxCollider2D>().setSize(size);
        };
        wall({0, -0.25f}, {6, 0.5f});
        wall({-3.25f, 3}, {0.5f, 6});
        wall({3.25f, 3}, {0.5f, 6});
        for (int i = 0; i < count; ++i) {
            GameObject& o = engine->CreateObject("ball");
            // Rows of 30, 0.16 apart; balls are 0.14 wide, so neighbours start 0.02 clear of each
            // other. Ball 31 starts at (-2.34, 0.36).
            o.setPosition({-2.5f + 0.16f * float(i % 30), 0.2f + 0.16f * float(i / 30)});
            balls.push_back(&o.AddComponent<Rigidbody2D>());
            o.AddComponent<CircleCollider2D>().setRadius(0.07f);
        }
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(0.02f);
    }
    std::vector<float> heights() const {
        std::vector<float> y;
        for (Rigidbody2D* b : balls) y.push_back(b->position().y);
        return y;
    }
};

TEST(PhysicsWorldMemory, WorldsOneAfterAnotherReuseTheMemoryOfWorldsGone) {
    // The counters belong to no single world, so use is measured from here, not from zero.
    std::size_t before = PhysicsWorldMemory::inUseBytes();
    std::size_t reserved = 0;
    for (int round = 0; round < 4; ++round) {
        {
            PouredHeap heap(600);
            heap.steps(40);
            EXPECT_GT(PhysicsWorldMemory::inUseBytes(), before + 100 * PhysicsWorldMemory::kChunkBytes)
                << "the contacts of a heap live in the pool";
        }
        EXPECT_EQ(PhysicsWorldMemory::inUseBytes(), before) << "round " << round;
        // The first round sets the reserve; the same heap built again must fit into it.
        if (round == 0) reserved = PhysicsWorldMemory::reservedBytes();
        EXPECT_EQ(PhysicsWorldMemory::reservedBytes(), reserved) << "round " << round << " took new memory";
    }
}

// Two worlds stepped in turn take and give back memory at once; neither may see the other's.
TEST(PhysicsWorldMemory, HeapsSteppedInTurnLandAsEachDoesAlone) {
    std::vector<float> alone;
    {
        PouredHeap h(300);
        h.steps(60);
        alone = h.heights();
    }
    PouredHeap first(300), second(300);
    for (int i = 0; i < 60; ++i) {
        first.steps(1);
        second.steps(1);
    }
    EXPECT_EQ(first.heights(), alone);
    EXPECT_EQ(second.heights(), alone);
}

}  // namespace
