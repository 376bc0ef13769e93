/*
 * Checks line casts, rays and overlap queries against one fixed scene. The set-up gives the
 * objects layers that masks can pick out, and no test steps the world, so queries must see
 * colliders as soon as they exist. Most tests run a table of cases through one loop and compare
 * the hit by its object's name, with a dash for no hit. Where several colliders qualify, the
 * nearest is expected, and the one made first when they are equally near.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "PhysicsScene.h"

using namespace engine;

namespace {

// Three boxes in a row along x (near, middle, far), a trigger among them, two twins that
// overlap exactly, and a ball.
class PhysicsQueries : public enginetest::PhysicsScene {
protected:
    void SetUp() override {
        // The ball has nothing beneath it and would leave its place if the world were ever stepped
        // with gravity.
        physics().setGravity({0, 0});
        // Boxes one unit wide: near spans x 1.5 to 2.5, middle 3.5 to 4.5 and far 5.5 to 6.5. The
        // expected distances below are measured to these edges.
        wall("near", {2, 0}, {1, 1}, 1);
        wall("middle", {4, 0}, {1, 1}, 2);
        wall("far", {6, 0}, {1, 1}, 3).setIsTrigger(true);
        // The twins share place, size and layer, so neither distance nor mask can tell them apart,
        // only the order of creation.
        wall("twinA", {0, 5}, {1, 1}, 4);
        wall("twinB", {0, 5}, {1, 1}, 4);
        ball("ball", {-3, 0}, 0.5f, 5);
    }
    // A result without a hit converts to false, and its collider must not be read.
    static std::string name(const RaycastHit2D& h) { return h ? h.collider->gameObject().name : "-"; }
};

// A mask holding a single layer. Inverted, as in ~bit(1), it lets through every layer but that
// one.
constexpr int bit(int layer) { return 1 << layer; }

TEST_F(PhysicsQueries, CastsFindTheNearestColliderInTheMask) {
    struct Case {
        const char* what;
        Vec2 from, to;
        int mask;
        const char* hit;
        float distance;
        Vec2 point, normal;
    };
    // A cast that starts inside a collider hits it at distance 0, at the starting point, with a
    // normal facing back along the cast. At zero length there is no direction to face, so the
    // normal is zero.
    const Case cases[] = {
        {"first of several", {0, 0}, {10, 0}, PhysicsWorld::kAllLayers, "near", 1.5f, {1.5f, 0}, {-1, 0}},
        {"masked out", {0, 0}, {10, 0}, ~bit(1), "middle", 3.5f, {3.5f, 0}, {-1, 0}},
        {"triggers count", {0, 0}, {10, 0}, bit(3), "far", 5.5f, {5.5f, 0}, {-1, 0}},
        {"from the far side", {10, 0}, {0, 0}, PhysicsWorld::kAllLayers, "far", 3.5f, {6.5f, 0}, {1, 0}},
        {"from inside", {4.2f, 0.1f}, {10, 0.1f}, PhysicsWorld::kAllLayers, "middle", 0.f, {4.2f, 0.1f}, {-1, 0}},
        {"inside but masked", {4.2f, 0}, {10, 0}, ~bit(2), "far", 1.3f, {5.5f, 0}, {-1, 0}},
        {"short of the box", {0, 0}, {1.4f, 0}, PhysicsWorld::kAllLayers, "-", 0.f, {}, {}},
        {"twins: made first", {0, 8}, {0, 0}, PhysicsWorld::kAllLayers, "twinA", 2.5f, {0, 5.5f}, {0, 1}},
        {"a ball", {0, 0}, {-10, 0}, PhysicsWorld::kAllLayers, "ball", 2.5f, {-2.5f, 0}, {1, 0}},
        {"zero length inside", {2, 0}, {2, 0}, PhysicsWorld::kAllLayers, "near", 0.f, {2, 0}, {0, 0}},
        {"zero length outside", {3, 0}, {3, 0}, PhysicsWorld::kAllLayers, "-", 0.f, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit2D h = physics().Linecast(c.from, c.to, c.mask);
        ASSERT_EQ(name(h), c.hit);
        if (!h) continue;
        EXPECT_NEAR(h.distance, c.distance, 1e-4f);
        EXPECT_NEAR(h.point.x, c.point.x, 1e-4f);
        EXPECT_NEAR(h.point.y, c.point.y, 1e-4f);
        EXPECT_NEAR(h.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(h.normal.y, c.normal.y, 1e-4f);
    }
}

TEST_F(PhysicsQueries, RaycastMeasuresDistanceAndFraction) {
    // The direction is 3 long but only its heading counts: the reach is 6, so the hit at 1.5 is a
    // fraction of 0.25.
    RaycastHit2D h = physics().Raycast({0, 0}, {3, 0}, 6.f);
    ASSERT_EQ(name(h), "near");
    EXPECT_NEAR(h.distance, 1.5f, 1e-5f);
    EXPECT_NEAR(h.fraction, 0.25f, 1e-5f);
    // The reach of 1 ends before the box's edge at 1.5.
    EXPECT_FALSE(physics().Raycast({0, 0}, {1, 0}, 1.f));
    // Endless, and still precise.
    h = physics().Raycast({0, 0}, {1, 0});
    ASSERT_EQ(name(h), "near");
    EXPECT_NEAR(h.distance, 1.5f, 1e-4f);
    EXPECT_FALSE(physics().Raycast({0, 0}, {0, -1}));
}

TEST_F(PhysicsQueries, PointAndCircleOverlaps) {
    struct Case {
        const char* what;
        Vec2 at;
        float radius;  // < 0: a point test
        int mask;
        const char* hit;
    };
    // The circle at 3.2 with radius 0.8 reaches both boxes: middle's edge is 0.3 away and near's
    // 0.7. The nearer wins until the mask removes it.
    const Case cases[] = {
        {"point in a box", {2.3f, 0.3f}, -1, PhysicsWorld::kAllLayers, "near"},
        {"point in a trigger", {6, 0}, -1, PhysicsWorld::kAllLayers, "far"},
        {"point outside", {3, 0}, -1, PhysicsWorld::kAllLayers, "-"},
        {"point masked out", {2, 0}, -1, ~bit(1), "-"},
        {"point in twins", {0, 5}, -1, PhysicsWorld::kAllLayers, "twinA"},
        {"circle reaches the nearer", {3.2f, 0}, 0.8f, PhysicsWorld::kAllLayers, "middle"},
        {"circle masked to the farther", {3.2f, 0}, 0.8f, bit(1), "near"},
        {"circle touching nothing", {3, 3}, 0.5f, PhysicsWorld::kAllLayers, "-"},
        {"circle around a ball", {-3, 0.8f}, 0.4f, bit(5), "ball"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit2D h = c.radius < 0 ? physics().OverlapPoint(c.at, c.mask)
                                      : physics().OverlapCircle(c.at, c.radius, c.mask);
        EXPECT_EQ(name(h), c.hit);
    }
    auto all = physics().OverlapCircleAll({3.1f, 0}, 1.f);
    ASSERT_EQ(all.size(), 2u);
    // Sorted by distance, not by creation: middle's edge at 3.5 is 0.4 away and near's at 2.5 is
    // 0.6, although near was made first.
    EXPECT_EQ(name(all[0]), "middle");
    EXPECT_NEAR(all[0].distance, 0.4f, 1e-4f);
    EXPECT_NEAR(all[0].point.x, 3.5f, 1e-4f);
    EXPECT_EQ(name(all[1]), "near");
    EXPECT_NEAR(all[1].distance, 0.6f, 1e-4f);
}

// The heaps lay themselves out with the any-query: it must say yes exactly where the full list holds a
// collider that counts, whatever it turns down on the way.
TEST_F(PhysicsQueries, AnyOverlapAgreesWithTheFullList) {
    struct Case {
        const char* what;
        Vec2 at;
        float radius;
        int mask;
    };
    // The second case reaches only to 1.4, a tenth short of near's edge. The ball's case dips to
    // 0.45, just under its top at 0.5.
    const Case cases[] = {
        {"between near and middle", {3.1f, 0}, 1.f, PhysicsWorld::kAllLayers},
        {"just short of near", {0.4f, 0}, 1.f, PhysicsWorld::kAllLayers},
        {"inside middle", {4, 0}, 0.1f, PhysicsWorld::kAllLayers},
        {"middle masked out", {4, 0}, 0.1f, ~bit(2)},
        {"the trigger alone", {6, 0}, 0.2f, PhysicsWorld::kAllLayers},
        {"on the twins", {0, 5}, 0.3f, PhysicsWorld::kAllLayers},
        {"beside the ball", {-3, 0.9f}, 0.45f, PhysicsWorld::kAllLayers},
        {"nothing near", {3, 3}, 0.5f, PhysicsWorld::kAllLayers},
    };
    // The third filter turns down near and twinA, so the query has to go on after a refusal to
    // find middle or twinB.
    const std::pair<const char*, std::function<bool(const Collider2D&)>> filters[] = {
        {"all", [](const Collider2D&) { return true; }},
        {"solid", [](const Collider2D& c) { return !c.isTrigger(); }},
        {"not near, not twinA", [](const Collider2D& c) {
             return c.gameObject().name != "near" && c.gameObject().name != "twinA";
         }},
        {"none", [](const Collider2D&) { return false; }},
    };
    int yes = 0;
    for (const Case& c : cases)
        for (const auto& [filter, counts] : filters) {
            SCOPED_TRACE(std::string(c.what) + ", " + filter);
            // The expected answer comes from the full list, with the same filter applied to each
            // hit by hand.
            bool listed = false;
            for (const RaycastHit2D& h : physics().OverlapCircleAll(c.at, c.radius, c.mask))
                listed = listed || counts(*h.collider);
            EXPECT_EQ(physics().OverlapCircleAny(c.at, c.radius, c.mask, counts), listed);
            yes += listed;
        }
    // Of the 32 combinations 14 should say yes. Without this check a scene where nothing is ever
    // found would pass.
    EXPECT_GT(yes, 5);  // the table asks both ways
}

TEST_F(PhysicsQueries, DisabledCollidersAreNotFound) {
    auto* near = engine.Find("near")->GetComponent<BoxCollider2D>();
    near->setEnabled(false);
    EXPECT_EQ(name(physics().Linecast({0, 0}, {10, 0})), "middle");
    EXPECT_FALSE(physics().OverlapPoint({2, 0}));
    near->setEnabled(true);
    // No step has run since the collider was enabled, so it must be back in the world at once.
    EXPECT_EQ(name(physics().Linecast({0, 0}, {10, 0})), "near");
}

}  // namespace
