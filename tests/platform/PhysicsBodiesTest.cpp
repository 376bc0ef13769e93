/*
 * Steps a real engine and checks how bodies, colliders, layers, materials, hinges and templates
 * behave together. The tests in the shared scene build it from walls and balls, advance it by
 * whole physics steps and compare the outcome with heights and distances worked out from the
 * shapes. A step is 0.02 seconds, so 25 steps are half a second. Many tests change a setting
 * midway and step again, which shows that the change reaches a body already in the world. The last
 * part loads templates whose shapes would break the body's inertia.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/HingeJoint2D.h"
#include "platform/PolygonCollider2D.h"
#include "platform/Prefab.h"

using namespace engine;

namespace {

class PhysicsBodies : public enginetest::PhysicsScene {};

TEST_F(PhysicsBodies, FallingBodyLandsOnTheFloorAndItsObjectFollows) {
    wall("floor", {0, 0}, {10, 1});
    Rigidbody2D& rb = ball("ball", {0, 3});
    steps(150);
    EXPECT_NEAR(rb.gameObject().position().y, 1.f, 0.03f);  // floor top 0.5 plus the radius
    EXPECT_NEAR(rb.position().y, rb.gameObject().position().y, 1e-5f);
    EXPECT_NEAR(rb.velocity().y, 0.f, 0.05f);
}

// A small ball shot down faster than its own width each step, at a thin floor: held by it where the
// floor takes its layer, wherever the floor has been moved to, and let through where the layers ignore
// each other.
TEST_F(PhysicsBodies, AFastSmallBodyIsHeldByAThinFloorItCollidesWith) {
    const struct {
        const char* name;
        bool movedFloor;
        bool ignored;
    } cases[] = {
        {"floor in place", false, false},
        {"floor moved in after a step", true, false},
        {"floor on a layer the ball ignores", false, true},
    };
    for (const auto& c : cases) {
        enginetest::TempDir d;
        // Each case gets its own engine and directory, so the ignored layer pair and the floor's
        // place can't leak into the next case.
        Engine e(enginetest::headlessConfig(d.path));
        GameObject& floor = e.CreateObject("floor");
        floor.setLayer(5);
        floor.setPosition(c.movedFloor ? Vec2{100, 0} : Vec2{0, 0});
        // The floor is 0.05 thick and the ball 0.1 wide. At 1.2 units a step the ball would stand
        // near 1.8, 0.6 and then -0.6, so no step would end with the two touching. Only a check
        // along the path between steps can hold it.
        floor.AddComponent<BoxCollider2D>().setSize({10, 0.05f});
        // The ball never gets a layer of its own and so stays on layer 0, which is why the pair is
        // 0 and 5.
        if (c.ignored) e.physics().IgnoreLayerCollision(0, 5);
        GameObject& o = e.CreateObject("ball");
        o.setPosition({0, 3});
        auto& rb = o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>().setRadius(0.05f);
        // Runs a frame with the floor at its first place, so that moving it afterwards tests a
        // collider the world already holds.
        e.Frame(0.02f);
        if (c.movedFloor) floor.setPosition({0, 0});
        rb.setVelocity({0, -60});  // 1.2 units a step
        // Ten steps would carry an unhindered ball about 12 units, so the sign of its height is
        // enough to tell held from let through.
        for (int i = 0; i < 10; ++i) e.Frame(0.02f);
        if (c.ignored)
            EXPECT_LT(o.position().y, -1.f) << c.name;
        else
            EXPECT_GT(o.position().y, 0.f) << c.name;
    }
}

TEST_F(PhysicsBodies, SettingTheTransformTeleportsTheBody) {
    wall("floor", {0, 0}, {10, 1});
    Rigidbody2D& rb = ball("ball", {0, 1});
    steps(20);
    rb.gameObject().setPosition({3, 5});
    // Read back before any step runs: setting the object's position must reach the body at once.
    EXPECT_EQ(rb.position(), (Vec2{3, 5}));
    steps(1);
    EXPECT_NEAR(rb.position().x, 3.f, 1e-4f);
    // From rest, one step of falling covers far less than 0.1. The two limits show that the body
    // goes on from its new place and is neither pulled back to the floor nor left hanging.
    EXPECT_LT(rb.position().y, 5.f);
    EXPECT_GT(rb.position().y, 4.9f);
}

TEST_F(PhysicsBodies, CollidersOfChildrenShapeTheBodyAboveThemAndFollowScale) {
    GameObject& parent = engine.CreateObject("cart");
    GameObject& child = engine.CreateObject("wheel", &parent);
    child.setLocalPosition({1, 0});
    parent.setLocalScale({2, 2});
    auto& wheel = child.AddComponent<CircleCollider2D>();  // wakes before the body exists
    auto& rb = parent.AddComponent<Rigidbody2D>();
    EXPECT_EQ(wheel.attachedRigidbody(), &rb);
    Rect b = wheel.bounds();
    EXPECT_NEAR(b.w, 2.f, 1e-4f);  // radius 0.5 at scale 2
    // The child's local x of 1 is doubled by the parent's scale, so the wheel's centre lies at 2.
    EXPECT_NEAR(b.center().x, 2.f, 1e-4f);
    // Mass is density times the scaled area: radius 0.5 at scale 2 is 1, so the area is pi, and at
    // density 1 so is the mass. Without the scale it would be a quarter of that.
    EXPECT_NEAR(rb.mass(), 3.14159f, 1e-3f);

    engine.Destroy(rb);
    steps(1);
    EXPECT_EQ(wheel.attachedRigidbody(), nullptr);  // now fixed in place where it is
    EXPECT_TRUE(wheel.inWorld());
    EXPECT_NEAR(wheel.bounds().center().x, 2.f, 1e-4f);
}

TEST_F(PhysicsBodies, ConstraintsHoldFrozenAxes) {
    Rigidbody2D& frozen = ball("frozen", {0, 5});
    frozen.setConstraints(RigidbodyConstraints2D::FreezePositionY | RigidbodyConstraints2D::FreezeRotation);
    frozen.setVelocity({1, 0});
    frozen.setAngularVelocity(90);
    steps(25);
    EXPECT_NEAR(frozen.position().y, 5.f, 1e-5f);
    // Half a second at speed 1 gives 0.5. Freezing y must leave x free, so this also shows that
    // the constraint isn't applied to the whole position.
    EXPECT_NEAR(frozen.position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(frozen.rotation(), 0.f, 1e-5f);
}

TEST_F(PhysicsBodies, KinematicMovePositionArrivesInOneStep) {
    Rigidbody2D& rb = ball("lift", {0, 0});
    rb.setIsKinematic(true);
    rb.MovePosition({0.5f, 1});
    steps(1);
    EXPECT_NEAR(rb.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(rb.position().y, 1.f, 1e-4f);
    // The move must leave no speed behind. If any were left over, the next step would carry the
    // body on towards y 2 instead of leaving it at 1.
    EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
    steps(1);
    EXPECT_NEAR(rb.position().y, 1.f, 1e-4f);
}

TEST_F(PhysicsBodies, LayerMatrixTurnsAPairOffAndOnAgain) {
    constexpr int kBall = 8, kGlass = 9;
    wall("glass", {0, 0}, {10, 1}, kGlass);
    // The ground's top is at -4.5, so a ball of radius 0.5 rests on it at -4. It isn't on the
    // glass layer, so the ignored pair leaves it solid.
    wall("ground", {0, -5}, {10, 1});
    Rigidbody2D& rb = ball("ball", {0, 2}, 0.5f, kBall);
    EXPECT_FALSE(physics().layerCollisionIgnored(kBall, kGlass));

    physics().IgnoreLayerCollision(kBall, kGlass);
    // Asked with the layers swapped: a pair set in one order must read the same in the other.
    EXPECT_TRUE(physics().layerCollisionIgnored(kGlass, kBall));
    steps(150);
    EXPECT_NEAR(rb.position().y, -4.f, 0.03f);  // through the glass onto the ground

    physics().IgnoreLayerCollision(kBall, kGlass, false);
    // Starts the second fall from the same height and from rest, so only the layer setting differs
    // from the first.
    rb.gameObject().setPosition({0, 2});
    rb.setVelocity({0, 0});
    steps(150);
    EXPECT_NEAR(rb.position().y, 1.f, 0.03f);

    // Switching off again while resting on it lets it drop at once.
    physics().IgnoreLayerCollision(kBall, kGlass);
    // Ten steps are 0.2 seconds. Under a gravity near 9.8 that is a drop of about 0.2, just enough
    // to get from 1 to below 0.8, so a resting ball must start to move almost without delay.
    steps(10);
    EXPECT_LT(rb.position().y, 0.8f);
}

TEST_F(PhysicsBodies, LayerChangeOfAnObjectRefiltersItsColliders) {
    physics().IgnoreLayerCollision(3, 4);
    wall("glass", {0, 0}, {10, 1}, 4);
    Rigidbody2D& rb = ball("ball", {0, 1.2f}, 0.5f, 0);
    steps(50);
    EXPECT_NEAR(rb.position().y, 1.f, 0.03f);
    // The ignored pair 3 and 4 was set before the ball joined layer 3. The change must therefore
    // recheck a contact that already exists, not just contacts made later.
    rb.gameObject().setLayer(3);
    steps(10);
    EXPECT_LT(rb.position().y, 0.8f);
}

TEST_F(PhysicsBodies, SwappingTheMaterialChangesTheBounce) {
    wall("floor", {0, 0}, {20, 1});
    Rigidbody2D& dull = ball("dull", {-3, 4});
    Rigidbody2D& lively = ball("lively", {3, 4});
    auto* collider = lively.gameObject().GetComponent<CircleCollider2D>();
    // The first number is friction and the second bounciness. These are the values a collider has
    // when neither it nor its body sets a material.
    EXPECT_EQ(collider->material(), (PhysicsMaterial2D{0.4f, 0.f}));
    collider->setSharedMaterial({0.4f, 0.8f});

    float dullPeak = 0, livelyPeak = 0;
    bool dullTouched = false, livelyTouched = false;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        // The tuples hold pointers, so the writes below reach the flags and peaks declared outside
        // the loop although the tuples themselves are copies.
        for (auto [rb, touched, peak] : {std::tuple{&dull, &dullTouched, &dullPeak},
                                         std::tuple{&lively, &livelyTouched, &livelyPeak}}) {
            float y = rb->position().y;
            // A ball at rest stands at 1, so below 1.05 it has reached the floor. Peaks count only
            // from then on, otherwise the starting height of 4 would be the highest for both.
            if (y < 1.05f) *touched = true;
            if (*touched) *peak = std::max(*peak, y);
        }
    }
    EXPECT_LT(dullPeak, 1.1f);
    // A bounce of 0.8 keeps 0.8 of the speed and so 0.64 of the height. The fall of 3 units gives
    // back about 1.9, a peak near 2.9, which leaves the limit of 2 ample room.
    EXPECT_GT(livelyPeak, 2.f);

    // Back to no bounce: the lively ball settles.
    collider->clearSharedMaterial();
    steps(200);
    EXPECT_NEAR(lively.position().y, 1.f, 0.03f);
}

// A collider's material is looked up in order: its own first, then the body's, then the default.
// The test sets the body's, then the collider's, and expects the nearer one to win each time.
TEST_F(PhysicsBodies, BodyMaterialAppliesToCollidersWithoutTheirOwn) {
    Rigidbody2D& rb = ball("ball", {0, 0});
    auto* c = rb.gameObject().GetComponent<CircleCollider2D>();
    rb.setSharedMaterial({0.1f, 0.5f});
    EXPECT_EQ(c->material(), (PhysicsMaterial2D{0.1f, 0.5f}));
    c->setSharedMaterial({1.f, 0.f});
    EXPECT_EQ(c->material(), (PhysicsMaterial2D{1.f, 0.f}));
}

TEST_F(PhysicsBodies, HingeHoldsABodyUntilSwitchedOff) {
    Rigidbody2D& rb = ball("pendulum", {0, 5});
    // No connected body is set, so the hinge pins the ball to a fixed point of the world.
    auto& hinge = rb.gameObject().AddComponent<HingeJoint2D>();
    steps(50);
    EXPECT_TRUE(hinge.isJoined());
    EXPECT_NEAR(rb.position().y, 5.f, 0.01f);

    hinge.setEnabled(false);
    EXPECT_FALSE(hinge.isJoined());
    steps(25);
    EXPECT_LT(rb.position().y, 4.f);  // half a second of free fall

    hinge.setEnabled(true);  // pinned again where it is now
    float y = rb.position().y;
    // The fall has left the ball moving fast. Clearing its speed makes the check about the new pin
    // alone and not about how a hinge stops a moving body.
    rb.setVelocity({0, 0});
    steps(25);
    EXPECT_NEAR(rb.position().y, y, 0.05f);
}

TEST_F(PhysicsBodies, HingeToAnotherBodyGoesAwayWithThatBody) {
    Rigidbody2D& anchor = ball("anchor", {0, 5});
    anchor.setBodyType(RigidbodyType2D::Static);
    Rigidbody2D& bob = ball("bob", {1, 5}, 0.2f);
    // The hinge starts out pinned to the world, and naming the connected body must join it anew to
    // the anchor.
    auto& hinge = bob.gameObject().AddComponent<HingeJoint2D>();
    hinge.setConnectedBody(&anchor);
    steps(50);
    ASSERT_TRUE(hinge.isJoined());
    // Bob starts one unit from the anchor, so its distance must stay 1 wherever the swing has
    // taken it by now.
    EXPECT_NEAR((bob.position() - Vec2{0, 5}).length(), 1.f, 0.02f);  // swings on a unit rope

    engine.Destroy(anchor.gameObject());
    steps(1);
    EXPECT_FALSE(hinge.isJoined());
    // The hinge outlives the body it was joined to, so it must forget the pointer and not keep one
    // to a destroyed body.
    EXPECT_EQ(hinge.connectedBody(), nullptr);
    float y = bob.position().y;
    steps(25);
    EXPECT_LT(bob.position().y, y - 1.f);
}

TEST_F(PhysicsBodies, DeactivatedObjectLeavesTheWorldAndComesBackWhereItWasPut) {
    wall("floor", {0, 0}, {10, 1});
    Rigidbody2D& rb = ball("ball", {0, 1});
    GameObject& o = rb.gameObject();
    o.setActive(false);
    EXPECT_FALSE(o.GetComponent<CircleCollider2D>()->inWorld());
    EXPECT_FALSE(physics().OverlapPoint({0, 1}));
    // Moved while it is out of the world. The steps that follow must not make it fall, hence the
    // exact comparison after them.
    o.setPosition({4, 3});
    steps(10);
    EXPECT_EQ(o.position(), (Vec2{4, 3}));
    o.setActive(true);
    // Asked without a step in between: the collider is back, at its new place, as soon as the
    // object is active again.
    EXPECT_TRUE(physics().OverlapPoint({4, 3}));
    steps(150);
    EXPECT_NEAR(o.position().y, 1.f, 0.03f);
    EXPECT_NEAR(o.position().x, 4.f, 1e-3f);
}

TEST_F(PhysicsBodies, ConcavePolygonHoldsABallInItsCup) {
    GameObject& cup = engine.CreateObject("cup");
    auto& poly = cup.AddComponent<PolygonCollider2D>();
    // A cup 4 wide and 2 high with walls and floor 0.5 thick. The outline is concave, so it has to
    // be split into two or more pieces.
    poly.setPoints({{-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}});
    EXPECT_GE(poly.pieces().size(), 2u);
    Rigidbody2D& rb = ball("ball", {0, 4}, 0.4f);
    steps(150);
    // The cup's floor is at 0.5, so a ball of radius 0.4 rests at 0.9. On a hull closed over the
    // rim at 2 it would rest at 2.4.
    EXPECT_NEAR(rb.position().y, 0.9f, 0.03f);  // on the cup's floor, not on a hull over it
}

TEST_F(PhysicsBodies, TemplatesAuthorBodiesCollidersAndJoints) {
    Prefab prefab(nlohmann::json::parse(R"({
        "name": "rig", "children": [
          {"name": "post", "position": [0, 5], "components": [
             {"type": "Rigidbody2D", "bodyType": "Static"},
             {"type": "BoxCollider2D", "size": [0.2, 0.2], "isTrigger": true}]},
          {"name": "bob", "position": [1, 5], "components": [
             {"type": "Rigidbody2D", "gravityScale": 2, "constraints": "FreezeRotation",
              "sharedMaterial": {"bounciness": 0.5}},
             {"type": "CircleCollider2D", "radius": 0.25, "density": 2, "offset": [0, 0.1]},
             {"type": "HingeJoint2D", "connectedBody": "post"}]}]})"),
                  "rig.json");
    std::vector<PrefabError> errors;
    GameObject* rig = Instantiate(engine, prefab, {}, &errors);
    ASSERT_NE(rig, nullptr) << (errors.empty() ? "" : errors[0].describe());
    GameObject* bob = rig->FindChild("bob");
    auto* rb = bob->GetComponent<Rigidbody2D>();
    auto* circle = bob->GetComponent<CircleCollider2D>();
    EXPECT_EQ(rb->gravityScale(), 2.f);
    EXPECT_TRUE(rb->freezeRotation());
    // The template gives only bounciness, and on the body. The collider takes it from there, and
    // friction keeps its default of 0.4.
    EXPECT_EQ(circle->material(), (PhysicsMaterial2D{0.4f, 0.5f}));
    EXPECT_EQ(circle->offset(), (Vec2{0, 0.1f}));
    // Density 2 times pi times 0.25 squared, about 0.393. The offset moves the shape but adds no
    // mass.
    EXPECT_NEAR(rb->mass(), 2.f * 3.14159f * 0.0625f, 1e-3f);
    EXPECT_TRUE(rig->FindChild("post")->GetComponent<BoxCollider2D>()->isTrigger());
    auto* hinge = bob->GetComponent<HingeJoint2D>();
    EXPECT_EQ(hinge->connectedBody(), rig->FindChild("post")->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(hinge->isJoined());
}

TEST_F(PhysicsBodies, TemplateFieldsOfTheWrongKindAreRefused) {
    // One fault per template: an unknown key, a number where an object belongs, an unknown enum
    // name, and a number where a pair belongs. Each must give no object and exactly one error.
    for (const char* component : {R"({"type": "CircleCollider2D", "sharedMaterial": {"grip": 1}})",
                                  R"({"type": "CircleCollider2D", "sharedMaterial": 0.4})",
                                  R"({"type": "Rigidbody2D", "bodyType": "Floaty"})",
                                  R"({"type": "BoxCollider2D", "size": 3})"}) {
        nlohmann::json j = {{"name", "x"}, {"components", {nlohmann::json::parse(component)}}};
        std::vector<PrefabError> errors;
        EXPECT_EQ(Instantiate(engine, Prefab(j, "x.json"), {}, &errors), nullptr) << component;
        EXPECT_EQ(errors.size(), 1u) << component;
    }
}

}  // namespace

namespace {

class PhysicsShapesFromFiles : public enginetest::PhysicsScene {};

// A template may put a tiny shape far from its body's origin, or make one too big for a float: the
// body's inertia would cancel to nothing and the physics would abort. The shape is left out instead,
// with one error, and the rest of the body works.
TEST_F(PhysicsShapesFromFiles, AShapeTheBodyCannotTurnWithIsLeftOutWithAnError) {
    // In the first case the shape's own inertia is about 4.5e-6 of its mass and the share from its
    // distance a million times its mass, far beyond float precision. In the last, sides of 1e9 and
    // density 1e6 give a mass of 1e24 and an inertia near 1.7e41, past the largest float.
    const char* cases[] = {
        R"({"name":"A","components":[{"type":"Rigidbody2D"},{"type":"CircleCollider2D","radius":0.003,"offset":[1000,0]}]})",
        R"({"name":"A","components":[{"type":"Rigidbody2D"},{"type":"BoxCollider2D","size":[0.01,0.01],"offset":[1000,0]}]})",
        R"({"name":"A","scale":[1000,1000],"components":[{"type":"Rigidbody2D"},
            {"type":"BoxCollider2D","size":[1000000,1000000],"density":1000000}]})",
    };
    for (const char* text : cases) {
        ::testing::internal::CaptureStderr();
        GameObject* o = Instantiate(engine, Prefab(nlohmann::json::parse(text), "prefabs/A.json"));
        // Stepped while the error output is still captured, so the body also has to get through
        // the simulation without the shape.
        steps(2);
        std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(o, nullptr) << text;
        EXPECT_NE(log.find("collider on \"A\": the shape is too small for its distance"), std::string::npos) << log;
        // Every template names its object A, so the old one is removed before the next case is
        // built.
        engine.Destroy(*o);
        steps(1);
    }
}

}  // namespace
