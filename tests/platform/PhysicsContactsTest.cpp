/*
 * Checks which contact calls reach which components, and in what order. Small components turn each
 * call into a line of text in a list the test owns. The test steps the world and compares the
 * list, often as a whole, so a missing, extra or misplaced call fails it. Several tests clear the
 * list after the set-up so that it holds only the steps in question. One test runs a whole pile
 * twice in separate engines and expects identical lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/Collision2D.h"

using namespace engine;

namespace {

// Writes every contact call it gets as "<own> <call> <other>".
struct ContactLog : Component {
    // Not owned. It must be set before the first contact, because note writes through it without a
    // check, and the list must live as long as calls can arrive.
    std::vector<std::string>* log = nullptr;
    explicit ContactLog(std::vector<std::string>* l = nullptr) : log(l) {}
    void note(const char* what, const Collider2D& other) {
        log->push_back(gameObject().name + " " + what + " " + other.gameObject().name);
    }
    void OnTriggerEnter2D(Collider2D& other) override { note("TriggerEnter", other); }
    void OnTriggerExit2D(Collider2D& other) override { note("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        // In a collision record, collider, gameObject and rigidbody all describe the other side,
        // not the receiver.
        EXPECT_EQ(c.collider->gameObject().name, c.gameObject->name);
        EXPECT_EQ(c.rigidbody, c.collider->attachedRigidbody());
        note("CollisionEnter", *c.collider);
    }
    void OnCollisionStay2D(const Collision2D& c) override { note("CollisionStay", *c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { note("CollisionExit", *c.collider); }
};

class PhysicsContacts : public enginetest::PhysicsScene {
protected:
    std::vector<std::string> log;
    std::size_t count(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
};

TEST_F(PhysicsContacts, TriggerEnterAndExitReachBothObjects) {
    BoxCollider2D& zone = wall("zone", {0, 0}, {4, 1});
    zone.setIsTrigger(true);
    zone.gameObject().AddComponent<ContactLog>(&log);
    Rigidbody2D& rb = ball("ball", {0, 2}, 0.2f);
    rb.gameObject().AddComponent<ContactLog>(&log);
    steps(60);  // falls through the zone
    // Comparing the whole list also shows that no enter is repeated while the ball is inside. In
    // each pair the zone hears first because it was made first.
    EXPECT_EQ(log, (std::vector<std::string>{"zone TriggerEnter ball", "ball TriggerEnter zone", "zone TriggerExit ball",
                                             "ball TriggerExit zone"}));
}

TEST_F(PhysicsContacts, LandingEntersStaysAndLeavingExits) {
    wall("floor", {0, 0}, {10, 1}).gameObject().AddComponent<ContactLog>(&log);
    Rigidbody2D& rb = ball("ball", {0, 1.2f});
    rb.gameObject().AddComponent<ContactLog>(&log);
    steps(30);
    EXPECT_EQ(count("ball CollisionEnter floor"), 1u);
    EXPECT_EQ(count("floor CollisionEnter ball"), 1u);
    // The ball has 0.2 units to fall, which takes about 10 of the 30 steps, so some 20 stays are
    // expected and 15 leaves a margin.
    EXPECT_GT(count("ball CollisionStay floor"), 15u);
    EXPECT_EQ(log[0], "floor CollisionEnter ball");  // the floor was made first
    log.clear();
    rb.setVelocity({0, 10});
    steps(1);  // contacts are those of the poses the step began with
    // Drops what the take-off step itself reported, so that the list below holds only the exits.
    log.clear();
    steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"floor CollisionExit ball", "ball CollisionExit floor"}));
}

TEST_F(PhysicsContacts, CollisionReportsTheImpact) {
    wall("floor", {0, 0}, {10, 1});
    Rigidbody2D& rb = ball("ball", {0, 3});
    struct Impact : Component {
        // A copy kept for the checks after the steps, when the call that delivered it is long
        // over.
        Collision2D seen;
        int enters = 0;
        void OnCollisionEnter2D(const Collision2D& c) override {
            seen = c;
            ++enters;
        }
    };
    auto& impact = rb.gameObject().AddComponent<Impact>();
    steps(60);
    // The ball has no bounce, so it lands once. A second enter would also overwrite the record
    // being checked.
    ASSERT_EQ(impact.enters, 1);
    EXPECT_NEAR(impact.seen.normal.x, 0.f, 1e-4f);
    EXPECT_NEAR(impact.seen.normal.y, 1.f, 1e-4f);  // from the floor up to the ball
    EXPECT_NEAR(impact.seen.point.y, 0.5f, 0.05f);
    // The other side's velocity minus the receiver's. A fall of 2 units ends at about 6.3
    // downwards, and 0 minus -6.3 is positive.
    EXPECT_GT(impact.seen.relativeVelocity.y, 5.f);  // the floor rushing up at it, before the stop
    // otherCollider is the receiver's own collider, here the ball's.
    EXPECT_EQ(impact.seen.otherCollider, rb.gameObject().GetComponent<CircleCollider2D>());
    // The floor has a collider but no body, so there is none to report.
    EXPECT_EQ(impact.seen.rigidbody, nullptr);
}

TEST_F(PhysicsContacts, ChildCollidersReportToThemselvesAndToTheirBody) {
    wall("floor", {0, 0}, {10, 1});
    GameObject& cart = engine.CreateObject("cart");
    cart.setPosition({0, 1.2f});
    GameObject& wheel = engine.CreateObject("wheel", &cart);
    wheel.AddComponent<CircleCollider2D>();
    cart.AddComponent<Rigidbody2D>();
    cart.AddComponent<ContactLog>(&log);
    wheel.AddComponent<ContactLog>(&log);
    steps(30);
    EXPECT_EQ(count("wheel CollisionEnter floor"), 1u);
    // The cart has no collider of its own. It hears of the landing because its body owns the
    // wheel's collider, and it hears just once.
    EXPECT_EQ(count("cart CollisionEnter floor"), 1u);
}

TEST_F(PhysicsContacts, DisablingAColliderExitsAndDeadOnesGetNothing) {
    BoxCollider2D& zone = wall("zone", {0, 0}, {4, 4});
    zone.setIsTrigger(true);
    zone.gameObject().AddComponent<ContactLog>(&log);
    Rigidbody2D& a = ball("a", {-1, 0}, 0.2f);
    Rigidbody2D& b = ball("b", {1, 0}, 0.2f);
    // Without gravity the balls float inside the zone, so nothing but the two changes below can
    // end a contact.
    a.setGravityScale(0);
    b.setGravityScale(0);
    a.gameObject().AddComponent<ContactLog>(&log);
    b.gameObject().AddComponent<ContactLog>(&log);
    steps(2);
    EXPECT_EQ(count("zone TriggerEnter a"), 1u);
    EXPECT_EQ(count("zone TriggerEnter b"), 1u);
    log.clear();

    a.gameObject().GetComponent<CircleCollider2D>()->setEnabled(false);
    engine.Destroy(b.gameObject());
    steps(2);
    // a is still alive: both sides hear it left. b is dead by the next step: nothing about it.
    EXPECT_EQ(log, (std::vector<std::string>{"zone TriggerExit a", "a TriggerExit zone"}));
}

TEST_F(PhysicsContacts, StaticAndKinematicBodiesAloneMakeNoContacts) {
    BoxCollider2D& zone = wall("zone", {0, 0}, {4, 4});
    zone.setIsTrigger(true);
    zone.gameObject().AddComponent<ContactLog>(&log);
    wall("block", {0, 0}, {1, 1}).gameObject().AddComponent<ContactLog>(&log);
    Rigidbody2D& k = ball("kinematic", {1, 0});
    // The kinematic ball overlaps the zone, and the block does too, but none of the three is a
    // dynamic body, and without one a pair makes no contact.
    k.setIsKinematic(true);
    k.gameObject().AddComponent<ContactLog>(&log);
    steps(5);
    EXPECT_TRUE(log.empty());
}

// Drops a small pile and records every contact call with the step it came in.
std::vector<std::string> pileRun() {
    // Directory, engine and list are all local, so two runs share no state and can differ only
    // through the order in which the engine works.
    enginetest::TempDir dir;
    Engine engine(enginetest::headlessConfig(dir.path));
    std::vector<std::string> log;
    struct Stamp : Component {
        std::vector<std::string>* log = nullptr;
        void add(const char* what, const Collider2D& other) {
            // The frame number leads the line, so a call that comes a step earlier or later counts
            // as a difference even when the order is the same.
            log->push_back(std::to_string(engine().time().frameCount) + " " + gameObject().name + " " + what + " " +
                           other.gameObject().name);
        }
        void OnCollisionEnter2D(const Collision2D& c) override { add("enter", *c.collider); }
        void OnCollisionStay2D(const Collision2D& c) override { add("stay", *c.collider); }
        void OnCollisionExit2D(const Collision2D& c) override { add("exit", *c.collider); }
        void OnTriggerEnter2D(Collider2D& o) override { add("trigger", o); }
        void OnTriggerExit2D(Collider2D& o) override { add("untrigger", o); }
    };
    GameObject& floor = engine.CreateObject("floor");
    floor.AddComponent<BoxCollider2D>().setSize({4, 0.5f});
    floor.AddComponent<Stamp>().log = &log;
    for (int i = 0; i < 24; ++i) {
        GameObject& o = engine.CreateObject("b" + std::to_string(i));
        // Six columns 0.35 apart, in four rows 0.4 apart, each row shifted by 0.05. Ball 13 is in
        // column 1 of row 2, at x -0.55 and y 1.8. Balls 0.3 wide start without touching.
        o.setPosition({-1.f + 0.35f * float(i % 6) + 0.05f * float(i / 6), 1.f + 0.4f * float(i / 6)});
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>().setRadius(0.15f);
        GameObject& sense = engine.CreateObject("s" + std::to_string(i), &o);
        auto& t = sense.AddComponent<CircleCollider2D>();
        // Wider than the ball: 0.25 plus a neighbour's 0.15 is more than the spacing of 0.35, so
        // triggers overlap from the start and mix with the collisions.
        t.setRadius(0.25f);
        t.setIsTrigger(true);
        // Sits on the ball's object, not on the sensor's, and so hears the sensor's triggers
        // through the body.
        o.AddComponent<Stamp>().log = &log;
    }
    for (int i = 0; i < 80; ++i) engine.Frame(0.02f);
    return log;
}

TEST_F(PhysicsContacts, DispatchOrderIsTheSameEveryRun) {
    std::vector<std::string> first = pileRun();
    // Two empty lists would agree as well. This makes sure that the comparison has plenty to
    // compare.
    EXPECT_GT(first.size(), 500u);
    EXPECT_EQ(first, pileRun());
}

TEST_F(PhysicsContacts, EntersComeBeforeStaysBeforeExitsWithinAStep) {
    wall("floor", {0, 0}, {10, 1}).gameObject().AddComponent<ContactLog>(&log);
    Rigidbody2D& leaving = ball("leaving", {-2, 1});
    leaving.gameObject().AddComponent<ContactLog>(&log);
    Rigidbody2D& staying = ball("staying", {0, 1});
    staying.gameObject().AddComponent<ContactLog>(&log);
    steps(5);
    leaving.setVelocity({0, 20});
    steps(1);  // the step that lifts it still began touching
    // Made at resting height, where it already touches the floor, so its enter falls into the very
    // step that reports the other ball's exit.
    Rigidbody2D& arriving = ball("arriving", {2, 1});
    arriving.gameObject().AddComponent<ContactLog>(&log);
    log.clear();
    steps(1);
    // One step with all three kinds of call. The floor is the oldest object and leads every pair.
    EXPECT_EQ(log, (std::vector<std::string>{"floor CollisionEnter arriving", "arriving CollisionEnter floor",
                                             "floor CollisionStay staying", "staying CollisionStay floor",
                                             "floor CollisionExit leaving", "leaving CollisionExit floor"}));
}

// Destroys whatever touches it.
struct Crusher : Component {
    int hits = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++hits;
        // Called in the middle of the dispatch, while further calls about the same object may
        // still be due.
        engine().Destroy(*c.gameObject);
    }
};

TEST_F(PhysicsContacts, DestroyingAnObjectInCollisionEnterIsSafe) {
    // The two boxes meet at x 0, so a ball falling there touches both in the same step and two
    // enters are due at once.
    auto& left = wall("left", {-0.5f, 0}, {1, 1}).gameObject().AddComponent<Crusher>();
    auto& right = wall("right", {0.5f, 0}, {1, 1}).gameObject().AddComponent<Crusher>();
    Rigidbody2D& rb = ball("ball", {0, 1}, 0.3f);  // lands on both at once
    rb.gameObject().AddComponent<ContactLog>(&log);
    struct SelfDestruct : Component {
        // The ball destroys itself too, so the same object can be destroyed twice within one
        // dispatch.
        void OnCollisionEnter2D(const Collision2D&) override { engine().Destroy(gameObject()); }
    };
    rb.gameObject().AddComponent<SelfDestruct>();
    steps(40);
    EXPECT_EQ(left.hits + right.hits, 1);  // doomed by the first call, skipped by the second
    // The ball touches two walls but hears of only one: once doomed, it is left out of the second
    // pair as receiver as well.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(engine.Find("ball"), nullptr);
    // The walls end at 0.5, so at 0.7 only the ball could be found.
    EXPECT_FALSE(physics().OverlapPoint({0, 0.7f}));
    // Further steps must bring no late enter or exit for the destroyed ball.
    steps(5);
    EXPECT_EQ(left.hits + right.hits, 1);
}

}  // namespace
