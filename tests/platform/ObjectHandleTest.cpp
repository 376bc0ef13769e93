/*
 * Checks that handles lead to a live object or component and otherwise to null. A handle is looked
 * up through the engine each time; it gives null from the moment destruction is requested,
 * although the memory stays until the frame ends, and still gives null after the slot has gone to
 * another object. ObjectRef and ComponentHandle are built from a pointer and follow the same rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestEngine.h"
#include "characters/ObjectRef.h"
#include "platform/ComponentHandle.h"
#include "platform/Engine.h"

using namespace engine;

namespace {

struct Marker : Component {
    int value = 0;
};

class ObjectHandles : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    Engine engine{enginetest::headlessConfig(dir.path)};
};

TEST_F(ObjectHandles, ResolveWhileAliveAndEmptyFromTheDestroyRequestOn) {
    GameObject& root = engine.CreateObject("root");
    GameObject& child = engine.CreateObject("child", &root);
    GameObject& other = engine.CreateObject("other");
    ObjectHandle r = root.handle(), c = child.handle(), o = other.handle();
    ObjectRef childRef(&child);
    EXPECT_FALSE(ObjectHandle{}.isSet());
    EXPECT_EQ(engine.resolve(ObjectHandle{}), nullptr);
    engine.Frame();
    EXPECT_EQ(engine.resolve(r), &root);
    EXPECT_EQ(engine.resolve(c), &child);
    EXPECT_EQ(childRef.get(engine), &child);

    engine.Destroy(root);
    // Still in memory until the frame ends, but no longer reachable, children included.
    EXPECT_EQ(engine.resolve(r), nullptr);
    EXPECT_EQ(engine.resolve(c), nullptr);
    EXPECT_EQ(childRef.get(engine), nullptr);
    // isSet() tells only that the reference was given an object, not that the object can still be
    // reached.
    EXPECT_TRUE(childRef.isSet());
    EXPECT_TRUE(engine.isDestroying(child));
    EXPECT_EQ(engine.resolve(o), &other);

    engine.Frame();
    EXPECT_EQ(engine.resolve(r), nullptr);
    EXPECT_EQ(engine.resolve(c), nullptr);
    EXPECT_EQ(engine.resolve(o), &other);
}

// A child follows its parent's fate as it stands when the frame ends, as destruction does.
TEST_F(ObjectHandles, ReparentingIntoOrOutOfADyingParentFollowsTheParent) {
    GameObject& dying = engine.CreateObject("dying");
    GameObject& keeper = engine.CreateObject("keeper");
    GameObject& leaving = engine.CreateObject("leaving", &dying);
    GameObject& grandchild = engine.CreateObject("grandchild", &leaving);
    GameObject& joining = engine.CreateObject("joining");
    ObjectRef leavingRef(&leaving), grandchildRef(&grandchild), joiningRef(&joining);
    engine.Destroy(dying);
    ASSERT_EQ(leavingRef.get(engine), nullptr);

    // Moving out of the dying parent brings leaving and its grandchild back at once, and moving in
    // makes joining unreachable at once, although none of them was named in a Destroy call.
    leaving.setParent(&keeper);
    joining.setParent(&dying);
    EXPECT_EQ(leavingRef.get(engine), &leaving);
    EXPECT_EQ(grandchildRef.get(engine), &grandchild);
    EXPECT_EQ(joiningRef.get(engine), nullptr);
    // An object created under a dying parent is unreachable from the start.
    GameObject& madeUnder = engine.CreateObject("madeUnder", &dying);
    EXPECT_EQ(engine.resolve(madeUnder.handle()), nullptr);

    engine.Frame();
    EXPECT_EQ(engine.Find("leaving"), &leaving);
    EXPECT_EQ(leavingRef.get(engine), &leaving);
    EXPECT_EQ(grandchildRef.get(engine), &grandchild);
    EXPECT_EQ(engine.Find("joining"), nullptr);
    EXPECT_EQ(joiningRef.get(engine), nullptr);
}

TEST_F(ObjectHandles, ARecycledSlotDoesNotResolveAnOldHandle) {
    GameObject& first = engine.CreateObject("first");
    ObjectHandle old = first.handle();
    engine.Destroy(first);
    engine.Frame();
    GameObject& second = engine.CreateObject("second");
    ASSERT_EQ(second.handle().slot, old.slot) << "the freed slot is used again";
    // The slot number is the same, so the handles must differ in something else they carry.
    EXPECT_NE(second.handle(), old);
    EXPECT_EQ(engine.resolve(old), nullptr);
    EXPECT_EQ(engine.resolve(second.handle()), &second);
}

// Objects discarded before any of their components ran free their slots as well.
TEST_F(ObjectHandles, DiscardedObjectsDoNotResolve) {
    engine.BeginBatch();
    GameObject& a = engine.CreateObject("a");
    GameObject& b = engine.CreateObject("b", &a);
    ObjectHandle ha = a.handle(), hb = b.handle();
    engine.DiscardUnborn({&a, &b});
    engine.EndBatch();
    EXPECT_EQ(engine.resolve(ha), nullptr);
    EXPECT_EQ(engine.resolve(hb), nullptr);
    GameObject& c = engine.CreateObject("c");
    EXPECT_EQ(engine.resolve(c.handle()), &c);
    // Checked again because c may have taken one of the freed slots.
    EXPECT_EQ(engine.resolve(ha), nullptr);
    EXPECT_EQ(engine.resolve(hb), nullptr);
}

// Waves of objects made and destroyed: every handle reaches its own object or nothing, and the
// table does not grow past the most objects alive at once.
TEST_F(ObjectHandles, ManyObjectsMadeAndDestroyedKeepTheirHandlesApart) {
    constexpr int kAlive = 2000;
    std::vector<std::pair<ObjectHandle, GameObject*>> live;
    std::vector<ObjectHandle> gone;
    for (int i = 0; i < kAlive; ++i) {
        GameObject& o = engine.CreateObject("o");
        live.emplace_back(o.handle(), &o);
    }
    for (int wave = 0; wave < 5; ++wave) {
        std::vector<std::pair<ObjectHandle, GameObject*>> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            // Picks every third object, shifting by one each wave: wave 0 destroys indices 0, 3, 6
            // and so on, 667 of 2000.
            if ((i + wave) % 3 == 0) {
                engine.Destroy(*live[i].second);
                gone.push_back(live[i].first);
            } else {
                kept.push_back(live[i]);
            }
        }
        // Ends the destroyed objects and frees their slots before replacements are made; without
        // it the replacements would need new slots and the limit below would be passed.
        engine.Frame();
        while (kept.size() < static_cast<std::size_t>(kAlive)) {
            GameObject& o = engine.CreateObject("o");
            kept.emplace_back(o.handle(), &o);
        }
        live = std::move(kept);
    }
    std::uint32_t highest = 0;
    for (auto& [h, o] : live) {
        // A handle that led to a later tenant of its slot would show up as a different pointer.
        ASSERT_EQ(engine.resolve(h), o);
        highest = std::max(highest, h.slot);
    }
    // Replacements have taken over freed slots by now, yet the old handles must give null.
    for (ObjectHandle h : gone) ASSERT_EQ(engine.resolve(h), nullptr);
    // Allows a highest slot of 2000, which fits 2000 objects whether slots are counted from 0 or
    // from 1.
    EXPECT_LT(highest, static_cast<std::uint32_t>(kAlive + 1)) << "freed slots are used again";
}

TEST_F(ObjectHandles, AComponentHandleReachesItsComponentOnALiveObjectOnly) {
    GameObject& o = engine.CreateObject("o");
    Marker& m = o.AddComponent<Marker>();
    ComponentHandle<Marker> h(&m);
    EXPECT_FALSE(ComponentHandle<Marker>{}.isSet());
    EXPECT_EQ(ComponentHandle<Marker>{}.get(engine), nullptr);
    EXPECT_EQ(h.get(engine), &m);

    o.RemoveComponent(m);
    EXPECT_EQ(h.get(engine), nullptr) << "empty from the removal request on";
    engine.Frame();
    // Same object and same type, so the handle has to tell one component from another, not just
    // find a Marker on its object.
    Marker& again = o.AddComponent<Marker>();
    EXPECT_EQ(h.get(engine), nullptr) << "a new component of the same kind is another one";
    ComponentHandle<Marker> h2(&again);
    EXPECT_EQ(h2.get(engine), &again);
    // The component is not removed itself; its object's destruction is enough to empty the handle.
    engine.Destroy(o);
    EXPECT_EQ(h2.get(engine), nullptr);
    engine.Frame();
    EXPECT_EQ(h2.get(engine), nullptr);
}

}  // namespace
