/*
 * Checks how water, lava, gas and gem units behave, using the shipped prefabs in a headless
 * engine. The fixture builds an engine and a GameManager for each test. Its helpers then create
 * heaps, single units, boxes, stones and a hero, and the tests step frames by hand and read the
 * components' fields directly. Two parameterised tables cover which contacts harden a unit and
 * which touches kill the hero, while other tests cover packing, reports and the drawn fluid
 * surface. The last test leaves the fixture aside and plays a small level through the real scene
 * with a queued tap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "../platform/TestEngine.h"
#include "session/LevelOverride.h"
#include "app/Game.h"
#include "characters/PlayerManager.h"
#include "mechanics/FluidRenderer.h"
#include "mechanics/GasController.h"
#include "mechanics/LavaController.h"
#include "characters/RegisterCharacters.h"
#include "mechanics/RegisterMechanics.h"
#include "play/RegisterPlay.h"
#include "play/RegisterPlay.h"
#include "play/RegisterPlay.h"
#include "mechanics/SpawnObject.h"
#include "mechanics/WaterCollison.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/CircleCollider2D.h"
#include "platform/Input.h"
#include "platform/OffscreenTarget.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Prefab.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "session/GameManager.h"
#include "session/LevelConfig.h"
#include "play/Utils.h"

using namespace engine;
using S = MapLevelManager::SPAWNTYPE;

namespace {

// The shipped unit templates in a headless engine without gravity, with a test session
// (for the stone material) and the units' layer matrix.
class Units : public ::testing::Test {
protected:
    // Declared before the engine, so the directory the engine was configured with is destroyed
    // after it.
    enginetest::TempDir dir;
    std::unique_ptr<Engine> e;
    GameManager* gm = nullptr;

    // The components are registered before any prefab is loaded, because the templates name them
    // by type. The GameManager and its stone material also exist before the first heap or unit, so
    // hardening has a material to hand out.
    void SetUp() override {
        e = std::make_unique<Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        registerPlay(e->registry());
        registerMechanics(e->registry());
        registerCharacters(e->registry());
        e->physics().setGravity({0, 0});
        gm = &e->CreateObject("GameManager").AddComponent<GameManager>();
        gm->isTest = true;
        gm->matStone = {0.6f, 0.f};
        // Placed at {50, 50}, far from the area around the origin where the tests put their own
        // objects.
        heap("WaterHeap", 0, {50, 50});  // no units, only its layer matrix
    }
    void TearDown() override { e.reset(); }

    // A heap from its template with another size (and unit template).
    SpawnObject& heap(const std::string& name, int count, Vec2 at, const char* unit = nullptr) {
        // The size has to be changed in the template's JSON and not on the finished component,
        // because a heap fills itself while it is instantiated: gGems is already complete when
        // this helper returns. The edit goes into a copy of the root, from which a new Prefab with
        // the same file is built.
        auto p = Prefab::Load(*e, name);
        EXPECT_TRUE(p);
        nlohmann::json root = p->root();
        for (auto& c : root["components"])
            if (c["type"] == "SpawnObject") {
                c["totalGems"] = count;
                // A null unit keeps the gInstantiate of the heap's own template.
                if (unit) c["gInstantiate"] = unit;
            }
        InstantiateOptions o;
        o.position = at;
        GameObject* h = Instantiate(*e, Prefab(root, p->file()), o);
        EXPECT_NE(h, nullptr);
        return *h->GetComponent<SpawnObject>();
    }
    // T can stay the base class Unit when a test needs only what all kinds share. Naming
    // WaterCollison, LavaController or GasController gives access to that kind's own fields, and
    // the template must then carry that component, since the result is dereferenced.
    template <class T = Unit> T& unit(const std::string& templ, Vec2 at, const std::string& name = {}) {
        InstantiateOptions o;
        o.position = at;
        GameObject* u = Instantiate(*e, *Prefab::Load(*e, templ), o);
        EXPECT_NE(u, nullptr) << templ;
        if (!name.empty()) u->name = name;
        return *u->GetComponent<T>();
    }
    // A plain solid box.
    GameObject& box(const std::string& name, Vec2 at, Vec2 size, const std::string& tag = "Untagged") {
        GameObject& o = e->CreateObject(name);
        o.tag = tag;
        o.setPosition(at);
        o.AddComponent<BoxCollider2D>().setSize(size);
        return o;
    }
    // A stone of the level's template, 0.4 wide.
    GameObject& stone(const std::string& name, Vec2 at) {
        InstantiateOptions o;
        o.position = at;
        GameObject* s = Instantiate(*e, *Prefab::Load(*e, "Stone"), o);
        EXPECT_NE(s, nullptr);
        s->name = name;
        s->setLocalScale({0.4f, 0.4f});
        // The contact table expects different results for stones that differ in nothing but their
        // name, so the children carry the name too, whichever object a contact reports.
        for (GameObject* c : s->children()) c->name = name;
        return *s;
    }
    // Builds the hero in two parts: a kinematic root tagged Player that holds the PlayerManager,
    // and a child tagged BodyPlayer that holds the collider. A kinematic body is not pushed by
    // units, so the hero stays where the test puts it.
    PlayerManager& hero(Vec2 at) {
        GameObject& o = e->CreateObject("Hero");
        o.tag = "Player";
        o.setPosition(at);
        o.AddComponent<Rigidbody2D>().setBodyType(RigidbodyType2D::Kinematic);
        auto& hm = o.AddComponent<PlayerManager>();
        GameObject& body = e->CreateObject("Body", &o);
        body.tag = "BodyPlayer";
        body.AddComponent<BoxCollider2D>().setSize({0.3f, 0.6f});
        return hm;
    }
    void run(float seconds) {
        // Rounded and not truncated, because a float quotient such as 0.06 / 0.02 may fall just
        // below 3 and would lose a frame. So run(0.06f) is 3 frames and run(0.2f) is 10.
        int n = static_cast<int>(std::lround(seconds / 0.02f));
        for (int i = 0; i < n; ++i) e->Frame(0.02f);
    }
};

TEST_F(Units, HardeningSwapsLayerAndMaterialAtOnceAndThePictureAfterATenth) {
    auto& w = unit<WaterCollison>("WaterUnit", {0, 0});
    // The test attaches its own check object and switches the effect on, so that both are visibly
    // active before hardening and their deactivation can be observed.
    w.check = &e->CreateObject("Check", &w.gameObject());
    ASSERT_NE(w.stone, nullptr);
    ASSERT_NE(w.effect, nullptr);
    w.effect->setActive(true);
    // A frame of zero length takes the new objects through the engine once without using up any of
    // the time the test measures. The other tests open the same way.
    e->Frame(0.f);
    w.ChangeStone();
    EXPECT_TRUE(w.activeChangeStone);
    EXPECT_EQ(w.gameObject().layer(), Unit::kStoneLayer);
    EXPECT_EQ(w.colliderBegin->material(), (PhysicsMaterial2D{0.6f, 0.f}));
    ASSERT_TRUE(w.rid->sharedMaterial());
    EXPECT_EQ(*w.rid->sharedMaterial(), (PhysicsMaterial2D{0.6f, 0.f}));
    // The change of picture is bracketed in time: after 3 frames, 0.06 s, it must not have
    // happened yet, and after 3 more, 0.12 s, it must have. Layer and material were already
    // checked before any time passed.
    run(0.06f);
    EXPECT_FALSE(w.stone->activeSelf());
    EXPECT_FALSE(w.showsStone());
    run(0.06f);
    EXPECT_TRUE(w.stone->activeSelf());
    EXPECT_FALSE(w.effect->activeSelf());
    EXPECT_FALSE(w.check->activeSelf());
    EXPECT_TRUE(w.showsStone());
    EXPECT_EQ(w.stone->layer(), 21);  // the hardened unit's own trigger area
}

// The lava's Touch child is a separate trigger on layer 23. If hardening moved it to the stone
// layer with its parent, a hardened lava unit could no longer harden water, which the
// HardenedLavaMeetsWater row relies on.
TEST_F(Units, HardeningMovesOnlyTheUnitsOwnCollider) {
    auto& l = unit<LavaController>("LavaUnit", {0, 0});
    e->Frame(0.f);
    l.ChangeStone();
    EXPECT_EQ(l.gameObject().layer(), Unit::kStoneLayer);
    EXPECT_EQ(l.gameObject().FindChild("Touch")->layer(), 23);  // water still hardens on it
}

TEST_F(Units, ASecondHardeningChangesNothing) {
    auto& w = unit<WaterCollison>("WaterUnit", {0, 0});
    e->Frame(0.f);
    w.ChangeStone();
    run(0.2f);
    // After the first hardening has run its course, its results are undone by hand: the stone
    // picture is hidden and the layer set back to 20. If the second call did its work again,
    // immediately or after the delay, it would restore one of them.
    w.stone->setActive(false);
    w.gameObject().setLayer(20);
    w.ChangeStone();
    run(0.2f);
    EXPECT_FALSE(w.stone->activeSelf());
    EXPECT_EQ(w.gameObject().layer(), 20);
}

// Two things placed touching, one step: which of the units harden.
struct ContactCase {
    const char* name;
    const char* first;   // a unit template, or "stone:<name>" / "lavaTagged" for a plain object
    const char* second;
    // Needs a unit template as first: a plain object yields no Unit to call ChangeStone on.
    bool hardenFirstBefore;
    // An expectation for a plain object is not checked, so those rows simply hold false.
    bool firstHardens, secondHardens;
};

class UnitContacts : public Units, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(UnitContacts, HardenByTheTable) {
    const ContactCase& c = GetParam();
    // Returns the Unit for a template name and null for a plain object, which tells the checks
    // below which side can harden.
    auto make = [&](const std::string& what, Vec2 at) -> Unit* {
        // rfind with position 0 matches only at the start, so this is a prefix test. The prefix is
        // 6 characters long, so "stone:FallingStone" creates a stone named "FallingStone".
        if (what.rfind("stone:", 0) == 0) {
            stone(what.substr(6), at);
            return nullptr;
        }
        if (what == "lavaTagged") {
            box("LavaRock", at, {0.4f, 0.4f}, "Trap_Lava");
            return nullptr;
        }
        return &unit(what, at);
    };
    Unit* a = make(c.first, {0, 0});
    // Packed units sit at least 0.14 apart, so two units at 0.13 overlap slightly. A stone or box
    // 0.4 wide centred here reaches from -0.07 to 0.33 and covers the first unit's centre.
    Unit* b = make(c.second, {0.13f, 0});
    e->Frame(0.f);
    // Happens before the first timed step, so the second object meets a first one that is already
    // stone.
    if (c.hardenFirstBefore) a->ChangeStone();
    run(0.1f);
    if (a) {
        EXPECT_EQ(a->activeChangeStone, c.firstHardens) << c.first;
    }
    if (b) {
        EXPECT_EQ(b->activeChangeStone, c.secondHardens) << c.second;
    }
}

// In the rows that harden the first unit beforehand, its own flag is true through the direct call,
// so the result that matters is the second unit's. Each row's name becomes part of the test's
// name, so it must be unique in the table and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, UnitContacts,
    ::testing::Values(ContactCase{"WaterMeetsLava", "WaterUnit", "LavaUnit", false, true, true},
                      ContactCase{"HardenedWaterMeetsLava", "WaterUnit", "LavaUnit", true, true, true},
                      ContactCase{"WaterMeetsStone", "WaterUnit", "stone:Rock", false, true, false},
                      ContactCase{"WaterMeetsFallingStone", "WaterUnit", "stone:FallingStone", false, false, false},
                      ContactCase{"LavaMeetsStone", "LavaUnit", "stone:Rock", false, true, false},
                      ContactCase{"LavaMeetsFallingStone", "LavaUnit", "stone:FallingStone", false, false, false},
                      ContactCase{"WaterMeetsLavaWithoutItsLink", "WaterUnit", "lavaTagged", false, false, false},
                      ContactCase{"WaterMeetsWater", "WaterUnit", "WaterUnit", false, false, false},
                      ContactCase{"LavaMeetsLava", "LavaUnit", "LavaUnit", false, false, false},
                      ContactCase{"HardenedLavaMeetsWater", "LavaUnit", "WaterUnit", true, true, true},
                      // A hardened unit is a stone, but its crust does not spread through the lava.
                      ContactCase{"HardenedLavaMeetsLava", "LavaUnit", "LavaUnit", true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The grid is 6 by 4 with a spacing of 0.14: three columns of water at x = 0 to 0.28, then three
// of lava at 0.42 to 0.70. Like units are neighbours throughout, and the two kinds meet along one
// border.
TEST_F(Units, OnlyPairsWithARuleMakeSensorContacts) {
    // A packed mix of water and lava: every sensor contact must have a lava touch on one side
    // and water on the other; water-water and lava-lava touch no sensors.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) unit(i < 3 ? "WaterUnit" : "LavaUnit", {0.14f * i, 0.14f * j});
    e->Frame(0.f);
    run(0.04f);
    int sensors = 0, lavaWater = 0;
    // Box2D creates a contact as soon as two fixtures' bounding boxes overlap and the filter lets
    // the pair through, even before the shapes touch. Walking the list therefore tests the
    // filtering itself and not only the callbacks.
    for (b2Contact* c = e->physics().box2d().GetContactList(); c; c = c->GetNext()) {
        if (!c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor()) continue;
        ++sensors;
        auto* ca = reinterpret_cast<Collider2D*>(c->GetFixtureA()->GetUserData().pointer);
        auto* cb = reinterpret_cast<Collider2D*>(c->GetFixtureB()->GetUserData().pointer);
        int la = ca->gameObject().layer(), lb = cb->gameObject().layer();
        bool lavaTouch = la == 23 || lb == 23;
        // If both sides were lava touches, other would be 23 too and the contact would not be
        // counted, so the final comparison fails for such a pair. The stone layer is accepted
        // because units may already have hardened during the two steps.
        int other = la == 23 ? lb : la;
        if (lavaTouch && (other == 20 || other == Unit::kStoneLayer)) ++lavaWater;
    }
    // Without this check, a scene with no sensor contacts at all would pass the comparison below
    // as 0 == 0.
    EXPECT_GT(sensors, 0);
    EXPECT_EQ(sensors, lavaWater);
}

// Hero state and level state against the kill rule of lava and gas.
struct KillCase {
    const char* name;
    const char* unitTemplate;
    PlayerManager::P_STATE state;
    GameManager::GAMESTATE game;
    // Hardens the unit while it is still away from the hero. Only a lava row uses it.
    bool hardened;
    bool dies;
};

class UnitKills : public Units, public ::testing::WithParamInterface<KillCase> {};

TEST_P(UnitKills, KillOnlyAHeroInPlay) {
    const KillCase& c = GetParam();
    PlayerManager& h = hero({0.5f, 0});
    // The unit starts at x = 5, out of the hero's reach, so nothing can happen until the hero's
    // state, the level's state and the hardening are all in place. Only then is it moved onto the
    // hero's left edge: a body 0.3 wide around 0.5 begins at 0.35.
    Unit& u = unit(c.unitTemplate, {5, 0});
    e->Frame(0.f);
    h.pState = c.state;
    gm->gameState = LevelState(c.game);
    if (c.hardened) u.ChangeStone();
    u.gameObject().setPosition({0.35f, 0});
    run(0.06f);
    EXPECT_EQ(h.pState == PlayerManager::P_STATE::DIE, c.dies);
}

using P = PlayerManager::P_STATE;
using G = GameManager::GAMESTATE;
// PLAYING and RUNNING heroes die while an attacking one survives, and a won level spares the hero
// from both kinds. GasRunning uses G::BEGIN, which shows that the kill is not tied to the level
// state PLAYING.
INSTANTIATE_TEST_SUITE_P(Table, UnitKills,
                         ::testing::Values(KillCase{"LavaPlaying", "LavaUnit", P::PLAYING, G::PLAYING, false, true},
                                           KillCase{"LavaRunning", "LavaUnit", P::RUNNING, G::PLAYING, false, true},
                                           KillCase{"LavaAttacking", "LavaUnit", P::ATTACK, G::PLAYING, false, false},
                                           KillCase{"LavaLevelWon", "LavaUnit", P::PLAYING, G::WIN, false, false},
                                           KillCase{"HardenedLava", "LavaUnit", P::PLAYING, G::PLAYING, true, false},
                                           KillCase{"GasPlaying", "GasUnit", P::PLAYING, G::PLAYING, false, true},
                                           KillCase{"GasRunning", "GasUnit", P::RUNNING, G::BEGIN, false, true},
                                           KillCase{"GasAttacking", "GasUnit", P::ATTACK, G::PLAYING, false, false},
                                           KillCase{"GasLevelWon", "GasUnit", P::RUNNING, G::WIN, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// OnUpdate is called by hand so that each countdown step is exact and no physics step comes
// between. When timeFly runs out, the unit takes its velocity from the current rotation, then
// picks a new heading that only counts at the next turn, and the timer restarts at 1.
TEST_F(Units, GasTurnsOncePerSecondAndMovesAlongTheHeadingItHad) {
    auto& g = unit<GasController>("GasUnit", {0, 0});
    e->Frame(0.f);
    g.speedMove = 1.25f;
    g.timeFly = 0.5f;
    g.gameObject().setRotation(90.f);  // heading left
    g.OnUpdate(0.25f);
    EXPECT_FLOAT_EQ(g.timeFly, 0.25f);
    EXPECT_FLOAT_EQ(g.rid->velocity().x, 0.f);
    EXPECT_FLOAT_EQ(g.gameObject().rotation(), 90.f);
    // Rotation 90 turns the up vector {0, 1} into {-1, 0}, which times speedMove 1.25 gives a
    // velocity of {-1.25, 0}. The rotation read afterwards is already the new heading.
    g.OnUpdate(0.25f);  // reaches 0: turns
    EXPECT_NEAR(g.rid->velocity().x, -1.25f, 1e-5f);
    EXPECT_NEAR(g.rid->velocity().y, 0.f, 1e-5f);
    EXPECT_FLOAT_EQ(g.timeFly, 1.f);
    float heading = g.gameObject().rotation();
    EXPECT_EQ(heading, std::round(heading));  // a whole number of degrees
    // Cleared so that a velocity written before the timer runs out would show. The next 0.75 s
    // leave 0.25 on the timer, and the 0.5 s after that take it past 0 and cause the second turn.
    g.rid->setVelocity({});
    g.OnUpdate(0.75f);
    EXPECT_FLOAT_EQ(g.rid->velocity().x, 0.f);
    EXPECT_EQ(g.gameObject().rotation(), heading);
    g.OnUpdate(0.5f);
    Vec2 expected = Vec2{0, 1}.rotated(heading) * 1.25f;
    EXPECT_NEAR(g.rid->velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(g.rid->velocity().y, expected.y, 1e-4f);
}

// Ten frames of 0.02 s take each timer from 0.5 to 0.3. A second step per frame would leave 0.1,
// and no step 0.5. The timers stay above 0, so no turn resets them.
TEST_F(Units, AGasHeapStepsItsUnitsEveryFrame) {
    SpawnObject& h = heap("GasHeap", 3, {0, 0});
    e->Frame(0.f);
    ASSERT_EQ(h.gGems.size(), 3u);
    for (Unit* u : h.gGems) u->timeFly = 0.5f;
    run(0.2f);
    for (Unit* u : h.gGems) EXPECT_NEAR(u->timeFly, 0.3f, 1e-4f);
}

// The values are read straight after the fill, with no frame in between. Even positions in gGems
// get a gravity scale of 0.1 and odd ones 0, and ranGas serves as the unit's scale.
TEST_F(Units, FillingAGasHeapTakesTurnsWithGravity) {
    SpawnObject& h = heap("GasHeap", 6, {1, 2});
    ASSERT_EQ(h.gGems.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        Unit& u = *h.gGems[i];
        EXPECT_FLOAT_EQ(u.rid->gravityScale(), i % 2 == 0 ? 0.1f : 0.f) << i;
        EXPECT_GE(u.ranGas, 0.5f);
        EXPECT_LE(u.ranGas, 1.f);
        EXPECT_FLOAT_EQ(u.gameObject().localScale().x, u.ranGas);
        EXPECT_GE(u.speedMove, 1.f);
        EXPECT_LE(u.speedMove, 1.5f);
        EXPECT_EQ(u.gameObject().parent(), &h.gameObject());
        // Packed around the heap's point: the first in the middle, the others in the ring around it.
        Vec2 d = u.gameObject().position() - Vec2{1, 2};
        EXPECT_LE(d.length(), i == 0 ? 0.01f : 0.24f) << i;
        for (std::size_t k = 0; k < i; ++k)
            EXPECT_GE((h.gGems[k]->gameObject().position() - u.gameObject().position()).length(), 0.2f) << i << " " << k;
    }
}

// A heap starts packed without overlap inside its chamber, wherever the walls stand, and the same
// for the same seed: no unit inside a wall, none touching another, none outside the chamber.
TEST_F(Units, AHeapStartsPackedInsideItsChamber) {
    // The walls must stand before the heap is created, because it chooses its units' places while
    // being instantiated. The free space runs from x = -1 to 0.5 above y = 0, and the limits below
    // are drawn in by 0.07, half the minimum spacing of 0.14.
    box("floor", {0, -0.1f}, {2.f, 0.2f});
    box("left", {-1.1f, 1.f}, {0.2f, 2.2f});
    box("right", {0.6f, 1.f}, {0.2f, 2.2f});  // near the heap's point: the heap gives way
    SpawnObject& h = heap("WaterHeap", 60, {0.3f, 0.5f});
    e->Frame(0.f);
    ASSERT_EQ(h.gGems.size(), 60u);
    std::vector<Vec2> at;
    for (Unit* u : h.gGems) at.push_back(u->gameObject().position());
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_GT(at[i].x, -1.f + 0.07f) << i;
        EXPECT_LT(at[i].x, 0.5f - 0.07f) << i;
        EXPECT_GT(at[i].y, 0.07f) << i;
        for (std::size_t k = 0; k < i; ++k) EXPECT_GE((at[i] - at[k]).length(), 0.14f) << i << " " << k;
    }
    // Nothing overlaps, so the first step moves nothing but by gravity's pull (none here).
    e->Frame(0.02f);
    for (std::size_t i = 0; i < at.size(); ++i)
        EXPECT_LT((h.gGems[i]->gameObject().position() - at[i]).length(), 1e-3f) << i;
}

// Gems placed in an open cup start in it, filling it from the bottom up, not on the floor outside:
// their search for the ground does not climb over the cup's rim.
TEST_F(Units, GemsPlacedInAnOpenCupStartInIt) {
    box("floor", {0, -0.1f}, {4.f, 0.2f});
    box("wall left", {-2.1f, 2.f}, {0.2f, 4.2f});
    box("wall right", {2.1f, 2.f}, {0.2f, 4.2f});
    // The cup's inner faces are at x = -0.75 and 0.75 and its bottom's top face is at y = 1.05,
    // which are the limits checked below. The outer floor's surface is at y = 0, so a gem that
    // ended up there fails the height check.
    box("cup bottom", {0, 1.f}, {1.7f, 0.1f});
    box("cup left", {-0.8f, 1.3f}, {0.1f, 0.7f});
    box("cup right", {0.8f, 1.3f}, {0.1f, 0.7f});
    SpawnObject& h = heap("GemHeap", 12, {0, 1.3f});
    e->Frame(0.f);
    ASSERT_EQ(h.gGems.size(), 12u);
    for (Unit* u : h.gGems) {
        Vec2 p = u->gameObject().position();
        EXPECT_GT(p.y, 1.05f) << "a gem starts below the cup's bottom, at " << p.x << ", " << p.y;
        EXPECT_LT(std::fabs(p.x), 0.75f) << "a gem starts beside the cup, at " << p.x << ", " << p.y;
    }
}

TEST_F(Units, AHeapIsFilledOnceUpToItsSize) {
    SpawnObject& h = heap("LavaHeap", 40, {0, 0});
    ASSERT_EQ(h.gGems.size(), 40u);
    EXPECT_TRUE(h.loadObjectChild);
    // The last draw decides the last unit's ember.
    EXPECT_EQ(h.gGems.back()->effect2->activeSelf(), h.randomDisplayEffect <= 20);
    // Adds up the active flags as 0 or 1. The embers are drawn unit by unit, so among 40 units
    // some but not all must have one.
    int embers = 0;
    for (Unit* u : h.gGems) embers += u->effect2->activeSelf();
    EXPECT_GT(embers, 0);
    EXPECT_LT(embers, 40);
    // Raising the size after the fill must not add the missing 10 units: once the heap has been
    // filled, a further Fill leaves it alone.
    h.totalGems = 50;
    h.Fill();
    EXPECT_EQ(h.gGems.size(), 40u);

    SpawnObject& none = heap("LavaHeap", 5, {3, 0}, "");
    EXPECT_TRUE(none.gGems.empty());
}

TEST_F(Units, AGemHeapSetsTheAllowance) {
    for (auto [count, allowance] : std::vector<std::pair<int, int>>{{1, 1}, {3, 3}, {4, 3}, {10, 7}}) {
        // All four heaps live in the same engine, so they are set far apart, at heights of 20, 60,
        // 80 and 200.
        SpawnObject& h = heap("WaterHeap", count, {0, 20.f * count}, "GemUnit");
        // The water template is turned into a gem heap after its fill but before the frame, which
        // is when the allowance reaches the GameManager. Each heap replaces the previous value:
        // the second gives 3, not 1 + 3.
        h._spawnType = S::GEMS;
        e->Frame(0.f);
        EXPECT_EQ(gm->totalGems, allowance) << count;
        for (Unit* u : h.gGems) {
            ASSERT_FALSE(u->spriteGem.empty());
            ASSERT_NE(u->sp, nullptr);
            // For gems the unit's randomDisplayEffect is an index into spriteGem, unlike the
            // heap's field of that name, which the lava test compares with 20.
            EXPECT_EQ(u->sp->spritePath, u->spriteGem[static_cast<std::size_t>(u->randomDisplayEffect)]);
        }
    }
}

// The lava heap is 10 units away, so nothing hardens by contact and the two direct calls account
// for the whole hardened count. A kind with no units is left out of the report instead of being
// listed with 0.
TEST_F(Units, ReportCountsUnitsByKindAndHardening) {
    SpawnObject& w = heap("WaterHeap", 5, {0, 0});
    heap("LavaHeap", 3, {10, 0});
    e->Frame(0.f);
    w.gGems[0]->ChangeStone();
    w.gGems[1]->ChangeStone();
    auto r = Unit::report(*e);
    EXPECT_EQ(r["water"]["count"], 5);
    EXPECT_EQ(r["water"]["hardened"], 2);
    EXPECT_EQ(r["lava"]["count"], 3);
    EXPECT_EQ(r["lava"]["hardened"], 0);
    EXPECT_FALSE(r.contains("gas"));
}

// The heap's surface drawn onto a picture of the screen in memory.
TEST_F(Units, FluidSurfaceCoversTheHeapAndLeavesStoneOut) {
    GameObject& cam = e->CreateObject("Camera");
    auto& camera = cam.AddComponent<Camera>();
    e->physics().setGravity({0, -9.81f});
    // The basin's inner faces are at x = -1.1 and 1.1 and its floor's surface at y = -1.4. The
    // probe at y = -1.3 therefore lies just above the floor, inside the settled water, and the one
    // at 0.5 in the empty space over it.
    for (float x : {-1.2f, 1.2f}) box("side", {x, -0.5f}, {0.2f, 2.f});
    box("floor", {0, -1.5f}, {2.6f, 0.2f});
    SpawnObject& h = heap("WaterHeap", 80, {0, 0});
    auto* fluid = h.GetComponent<FluidRenderer>();
    ASSERT_NE(fluid, nullptr);
    e->Frame(0.f);
    run(2.f);

    OffscreenTarget picture;
    ASSERT_TRUE(picture.valid());
    // Clears and redraws before every reading, so each probe shows the units as they are now. It
    // also refreshes trianglesDrawn, which is why that count is read only after a probe.
    auto pixel = [&](Vec2 world) {
        picture.target().clear(Color::black());
        fluid->draw(picture.target(), RenderStates::through(camera));
        Vec2 s = camera.WorldToScreenPoint(world);
        Rgba px = picture.pixel(int(s.x), int(s.y));
        return std::array<int, 3>{px.r, px.g, px.b};
    };
    Rect b = fluid->bounds();
    EXPECT_GT(b.w, 1.f);  // the heap has spread over the floor
    auto inside = pixel({0, -1.3f});
    EXPECT_GT(inside[2], 150);  // blue water
    EXPECT_LT(inside[0], 100);
    EXPECT_GT(fluid->trianglesDrawn(), 0);
    auto above = pixel({0, 0.5f});
    EXPECT_EQ(above, (std::array<int, 3>{0, 0, 0}));

    for (Unit* u : h.gGems) u->ChangeStone();
    // Longer than the tenth of a second a unit needs to show its stone, so by the next probe every
    // unit has left the fluid surface.
    run(0.2f);
    inside = pixel({0, -1.3f});
    EXPECT_EQ(inside, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(fluid->trianglesDrawn(), 0);
}


// A unit on its own is a round drop in the surface's tones, not the diamond a few grid cells make.
TEST_F(Units, ALoneUnitIsDrawnAsARoundDrop) {
    GameObject& cam = e->CreateObject("Camera");
    auto& camera = cam.AddComponent<Camera>();
    SpawnObject& h = heap("WaterHeap", 1, {0, 0});
    auto* fluid = h.GetComponent<FluidRenderer>();
    ASSERT_NE(fluid, nullptr);
    e->Frame(0.f);
    Vec2 at = h.gGems.at(0)->gameObject().position();

    OffscreenTarget picture;
    ASSERT_TRUE(picture.valid());
    picture.target().clear(Color::black());
    fluid->draw(picture.target(), RenderStates::through(camera));
    auto lit = [&](Vec2 offset) {
        Vec2 s = camera.WorldToScreenPoint(at + offset);
        Rgba px = picture.pixel(int(s.x), int(s.y));
        return px.r + px.g + px.b > 0;
    };
    // The distance r at which (1 - (r / radius)²)² falls to outerThreshold, solved for r. With a
    // threshold of 0.25, for example, the root is 0.5 and the reach is sqrt(0.5), about 0.71 of
    // the radius.
    float reach = fluid->radius * std::sqrt(1.f - std::sqrt(fluid->outerThreshold));
    // Scaling by 0.7071 puts the diagonal points on the same circle as the axis points, at 0.8 of
    // the reach. A diamond with its corners at the reach extends only 0.71 of it along the
    // diagonals, so it would leave those four points dark.
    float d = reach * 0.8f, diagonal = d * 0.7071f;
    for (Vec2 o : {Vec2{0, 0}, Vec2{d, 0}, Vec2{-d, 0}, Vec2{0, d}, Vec2{0, -d}, Vec2{diagonal, diagonal},
                   Vec2{-diagonal, diagonal}, Vec2{diagonal, -diagonal}, Vec2{-diagonal, -diagonal}})
        EXPECT_TRUE(lit(o)) << "at " << o.x << ", " << o.y;
    // The corner point {reach, reach} is about 1.41 times the reach from the centre, so a square
    // drop would light it and fail.
    for (Vec2 o : {Vec2{reach * 1.3f, 0}, Vec2{0, reach * 1.3f}, Vec2{reach, reach}}) EXPECT_FALSE(lit(o));
}

// ---- a level played in the play scene ----

TEST(UnitsLevel, WaterPouredOntoLavaTurnsTheFrontToStone) {
    // Outlives the engine, which is confined to the inner block.
    enginetest::TempDir dir;
    {
        EngineConfig c = enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR);
        Engine e(c);
        // Set before the scene starts, so that MainGame loads the fixture level.
        LevelOverride::state().file = BRASQUEL_TEST_DIR "/mechanics/fixtures/levels/units_water_lava.tmj";
        app::registerGame(e, nullptr);
        e.StartScene("MainGame");
        // Steps at 60 frames per second, with 0.5 added so that the cast rounds to the nearest
        // count: 4 seconds are 240 frames.
        auto frames = [&](double seconds) {
            for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) e.Frame();
        };
        frames(1.0);
        GameObject* pin = e.Find("Pin Water");
        ASSERT_NE(pin, nullptr);
        // Input is given in screen coordinates, so the pin's position goes through the main
        // camera. Press and release at the same point make a tap that the following frames
        // consume.
        Vec2 at = e.renderer().mainCamera()->WorldToScreenPoint(pin->position());
        e.input().queuePress(at);
        e.input().queueRelease(at);
        frames(4.0);

        // Anything that is not water lands in the lava list, so the exact counts of 120 also show
        // that the level holds no units of a third kind.
        std::vector<Unit*> water, lava;
        for (auto& o : e.objects())
            if (auto* u = o->GetComponent<Unit>(); u && !o->destroyed())
                (u->_spawnType == S::WATER ? water : lava).push_back(u);
        ASSERT_EQ(water.size(), 120u);
        ASSERT_EQ(lava.size(), 120u);
        auto hardened = [](const std::vector<Unit*>& units) {
            int n = 0;
            for (Unit* u : units) n += u->activeChangeStone;
            return n;
        };
        EXPECT_GT(hardened(water), 0);
        EXPECT_GT(hardened(lava), 0);
        EXPECT_LT(hardened(lava), 120);  // the front hardens, the pool under it stays fluid
        // Every hardened unit is where the two met: next to a unit of the other kind.
        auto nearOther = [](Unit* u, const std::vector<Unit*>& others) {
            // Positions are compared at the end of the four seconds, not at the moment of
            // hardening, so the limit of 0.4 is generous beside a unit spacing of 0.14 and leaves
            // room for later drift.
            for (Unit* o : others)
                if ((o->gameObject().position() - u->gameObject().position()).length() < 0.4f) return true;
            return false;
        };
        for (Unit* u : water) {
            if (u->activeChangeStone) {
                EXPECT_TRUE(nearOther(u, lava)) << u->gameObject().position().y;
            }
        }
        for (Unit* u : lava) {
            if (u->activeChangeStone) {
                EXPECT_TRUE(nearOther(u, water)) << u->gameObject().position().y;
            }
        }
    }
    // Called once the block above has destroyed the engine.
    Utils::Detach();
}

}  // namespace
