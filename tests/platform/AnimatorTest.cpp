/*
 * Runs an Animator inside a headless engine and checks its state changes, its timed events and its
 * set-up from prefab JSON. A test fills in states and transitions, sets triggers or bools, and
 * then runs whole frames, since a transition shows only once a frame has run. A frame moves the
 * current state on by the step, fires the events it passes and may follow a transition. Counters
 * hooked to event names record the frames on which the calls came. The later tests build the same
 * component from JSON, once to play a popup through and once to see faulty input refused.
 */
#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Prefab.h"
#include "TestEngine.h"

using namespace engine;

namespace {

using T = AnimatorTransition;

// Events, tracks and speed keep their defaults, so a test adds only what it is about.
AnimatorState state(std::string name, float duration, bool loop) {
    AnimatorState s;
    s.name = std::move(name);
    s.duration = duration;
    s.loop = loop;
    return s;
}

// Frames of a quarter second keep every state time exact.
constexpr float kStep = 0.25f;

class AnimatorTest : public ::testing::Test {
protected:
    // The order matters: the engine needs the folder's path, and the object and its Animator need
    // the engine.
    enginetest::TempDir dir;
    Engine engine{enginetest::headlessConfig(dir.path)};
    GameObject& object = engine.CreateObject("Hero");
    Animator& anim = object.AddComponent<Animator>();

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kStep);
    }
    // Counts the calls of an event and remembers the frame of the last one.
    struct Counter {
        int calls = 0;
        // The first frame counts as 1, so -1 can't be mistaken for a real call.
        std::int64_t frame = -1;  // of the last call
        std::vector<std::int64_t> frames;
    };
    Counter& count(const std::string& event) {
        Counter& c = counters_[event];
        // The handler keeps a reference to the counter. That holds because std::map never moves
        // its elements when others are inserted, so a test may hook up several events and keep all
        // the references.
        anim.addEventHandler(event, [this, &c] {
            ++c.calls;
            c.frame = engine.time().frameCount;
            c.frames.push_back(c.frame);
        });
        return c;
    }

private:
    std::map<std::string, Counter> counters_;
};

TEST_F(AnimatorTest, TriggerTakesItsTransitionOnceAndIsUsedUp) {
    anim.states = {state("idle", 1.f, true), state("jump", 0.5f, false)};
    anim.transitions = {T::onTrigger("", "jump", "Jump"), T::onExitTime("jump", "idle")};
    // No entry is named, and the first state in the list is the one that starts.
    frames(1);
    EXPECT_EQ(anim.currentState(), "idle");
    anim.SetTrigger("Jump");
    frames(1);
    EXPECT_EQ(anim.currentState(), "jump");
    // The new state already gets the time of the frame that entered it: 0.25 s of 0.5 s is a half.
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.5f);
    frames(1);
    // This frame brings jump to its full 0.5 s, and the exit transition is followed within the
    // same frame.
    EXPECT_EQ(anim.currentState(), "idle");  // the trigger was used: no second jump
    frames(3);
    EXPECT_EQ(anim.currentState(), "idle");
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatHasATransitionForIt) {
    anim.states = {state("intro", 0.5f, false), state("idle", 1.f, true), state("win", 1.f, false)};
    anim.transitions = {T::onExitTime("intro", "idle"), T::onTrigger("idle", "win", "Win")};
    // Intro has no transition for this trigger, so it stays set until idle can use it. Idle is
    // entered on the second frame, and the trigger is taken on the third, not on the same one.
    anim.SetTrigger("Win");
    frames(1);
    EXPECT_EQ(anim.currentState(), "intro");
    frames(1);
    EXPECT_EQ(anim.currentState(), "idle");
    frames(1);
    EXPECT_EQ(anim.currentState(), "win");
}

TEST_F(AnimatorTest, BoolHoldsAStateWithoutRestartingIt) {
    anim.states = {state("idle", 1.f, true), state("run", 1.f, true)};
    anim.transitions = {T::onBool("", "run", "run", true), T::onBool("run", "idle", "run", false)};
    frames(1);
    EXPECT_EQ(anim.currentState(), "idle");
    anim.SetBool("run", true);
    EXPECT_TRUE(anim.GetBool("run"));
    frames(1);
    EXPECT_EQ(anim.currentState(), "run");
    frames(2);
    EXPECT_EQ(anim.currentState(), "run");
    // The condition stays true for all three frames spent in run. If it were followed again each
    // time, the state would start over and read 0.25 here.
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.75f);
    anim.SetBool("run", false);
    frames(1);
    EXPECT_EQ(anim.currentState(), "idle");
    EXPECT_FALSE(anim.GetBool("never set"));
}

TEST_F(AnimatorTest, ExitTimeFollowsTheEndOfANonLoopingState) {
    anim.states = {state("open", 0.5f, false), state("shown", 1.f, true), state("stuck", 0.5f, false)};
    anim.transitions = {T::onExitTime("open", "shown")};
    anim.entry = "open";
    frames(1);
    EXPECT_EQ(anim.currentState(), "open");
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.5f);
    frames(1);
    EXPECT_EQ(anim.currentState(), "shown");
    // Without a way out a finished state stays at its end.
    anim.Play("stuck");
    // Four frames are 1 s, twice the length of the state, and its normalized time still stops at
    // 1.
    frames(4);
    EXPECT_EQ(anim.currentState(), "stuck");
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 1.f);
}

struct EventCase {
    const char* name;
    float time;
    std::int64_t frame;  // of the call, counted from 1
};

TEST_F(AnimatorTest, EventsFireOnceOnTheFrameThatPassesThem) {
    // Frame n covers the time up to n * 0.25 s. The event at 0.3 s therefore comes on frame 2,
    // which runs from 0.25 to 0.5, and so does the one at exactly 0.5.
    const EventCase cases[] = {
        {"at the start", 0.f, 1}, {"between frames", 0.3f, 2}, {"on a frame", 0.5f, 2}, {"at the end", 1.f, 4}};
    AnimatorState s = state("attack", 1.f, false);
    for (auto& c : cases) s.events.push_back({c.time, c.name});
    anim.states = {s};
    std::vector<Counter*> counters;
    for (auto& c : cases) counters.push_back(&count(c.name));
    // Eight frames are twice the length of the state, which gives an event time to fire again if
    // it wrongly could.
    frames(8);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(counters[i]->calls, 1);
        EXPECT_EQ(counters[i]->frame, cases[i].frame);
    }
}

TEST_F(AnimatorTest, LoopingStateFiresItsEventsEveryLoop) {
    AnimatorState s = state("walk", 0.5f, true);
    s.events = {{0.1f, "step"}, {0.35f, "mid"}};
    anim.states = {s};
    Counter& step = count("step");
    Counter& mid = count("mid");
    frames(8);  // two seconds: four loops
    // A loop takes two frames: the first passes 0.1 s and the second 0.35 s.
    EXPECT_EQ(step.frames, (std::vector<std::int64_t>{1, 3, 5, 7}));
    EXPECT_EQ(mid.frames, (std::vector<std::int64_t>{2, 4, 6, 8}));
    // Normalized time isn't wrapped for a looping state: 2 s over a length of 0.5 s gives 4.
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 4.f);
    // One second covers two more loops, which takes both counts from 4 to 6.
    engine.Frame(1.f);  // one long frame still passes each loop
    EXPECT_EQ(step.calls, 6);
    EXPECT_EQ(mid.calls, 6);
}

TEST_F(AnimatorTest, AHandlerThatSwitchesStateStopsTheRestOfThePass) {
    AnimatorState s = state("close", 0.5f, false);
    // Both events share one time, so their order in the list decides which comes first. The
    // handler for the first leaves the state, and the second must then stay silent.
    s.events = {{0.25f, "closed"}, {0.25f, "after"}};
    anim.states = {state("open", 1.f, true), s};
    anim.addEventHandler("closed", [this] { anim.Play("open"); });
    Counter& after = count("after");
    anim.Play("close");
    frames(1);
    EXPECT_EQ(anim.currentState(), "open");
    EXPECT_EQ(after.calls, 0);
}

TEST_F(AnimatorTest, UnscaledTimeKeepsPlayingWhileTheGameIsPaused) {
    anim.states = {state("pulse", 1.f, true)};
    engine.time().timeScale = 0.f;
    frames(2);
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.f);
    // Only the choice of clock changes here. The time scale is still 0, so the two frames count
    // just because the scale is ignored.
    anim.unscaledTime = true;
    frames(2);
    EXPECT_FLOAT_EQ(anim.normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, EnablingAgainStartsOverAtTheEntryState) {
    anim.states = {state("open", 0.5f, false), state("shown", 1.f, true)};
    anim.transitions = {T::onExitTime("open", "shown")};
    frames(3);
    EXPECT_EQ(anim.currentState(), "shown");
    // Switching off and on happens with no frame between, and it is still enough to lose the
    // "shown" state.
    object.setActive(false);
    object.setActive(true);
    frames(1);
    EXPECT_EQ(anim.currentState(), "open");
}

// ---- authored ----

nlohmann::json popup() {
    // Track keys are pairs of time and value, and a single number for scale applies to both axes.
    // The closing state lasts 0.25 s at half speed, so it takes 0.5 s, or two test frames, to play
    // out.
    return nlohmann::json::parse(R"({
      "name": "Popup",
      "components": [
        { "type": "Image" },
        { "type": "Animator", "entry": "PopupAnim",
          "states": [
            { "name": "PopupAnim", "duration": 0.5,
              "tracks": { "scale": [[0, 0], [0.5, 1]], "alpha": [[0, 0], [0.25, 1]] },
              "events": [{ "time": 0.5, "name": "EventOpened" }] },
            { "name": "Shown", "duration": 1, "loop": true },
            { "name": "PopUpAnimClose", "duration": 0.25, "speed": 0.5,
              "tracks": { "scale": [[0, [1, 1]], [0.25, [0, 0]]], "position": [[0, [0, 0]], [0.25, [0, -100]]] },
              "events": [{ "time": 0.25, "name": "EventClosePopUp" }] }
          ],
          "transitions": [
            { "from": "PopupAnim", "to": "Shown", "exitTime": true },
            { "from": "*", "to": "PopUpAnimClose", "trigger": "Close" }
          ] }
      ]
    })");
}

TEST_F(AnimatorTest, AuthoredPopupScalesInFadesAndReportsItsEnd) {
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    std::vector<PrefabError> errors;
    InstantiateOptions under{.parent = &canvas, .position = {}, .rotation = {}};
    GameObject* o = Instantiate(engine, Prefab(popup(), "inline"), under, &errors);
    ASSERT_NE(o, nullptr) << (errors.empty() ? "" : errors[0].describe());
    auto* a = o->GetComponent<Animator>();
    auto* img = o->GetComponent<Image>();
    int opened = 0, closed = 0;
    a->addEventHandler("EventOpened", [&] { ++opened; });
    a->addEventHandler("EventClosePopUp", [&] {
        ++closed;
        // The object switches itself off from inside its own Animator's event, in the middle of a
        // frame.
        o->setActive(false);
    });

    a->Play("PopupAnim");
    EXPECT_FLOAT_EQ(o->localScale().x, 0.f);  // posed at once, before any frame
    frames(1);
    EXPECT_FLOAT_EQ(o->localScale().x, 0.5f);
    // The alpha track has its last key at 0.25 s, so the fade is done while the scale is only half
    // way.
    EXPECT_FLOAT_EQ(img->color.a, 1.f);
    EXPECT_EQ(opened, 0);
    frames(1);
    EXPECT_FLOAT_EQ(o->localScale().y, 1.f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(a->currentState(), "Shown");

    a->SetTrigger("Close");
    frames(1);  // half speed: an eighth of the way
    EXPECT_EQ(a->currentState(), "PopUpAnimClose");
    // A frame of 0.25 s at speed 0.5 moves the state by 0.125 s, half of its length. The scale is
    // thus half way from 1 to 0 and the position half way to -100.
    EXPECT_FLOAT_EQ(o->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(o->localPosition().y, -50.f);
    frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(o->activeSelf());
}

struct BadCase {
    const char* name;
    // Names the Animator property that holds the faulty JSON, which is also the property the error
    // has to point at.
    const char* field;
    const char* json;
};

TEST_F(AnimatorTest, AuthoringMistakesAreReported) {
    // Each entry holds one mistake, and the misspelt key in the second is that entry's mistake, so
    // it must stay as it is. The position key is wrong because it gives one number where a pair is
    // needed.
    const BadCase cases[] = {
        {"state without name", "states", R"([{ "duration": 1 }])"},
        {"unknown state property", "states", R"([{ "name": "a", "lenght": 1 }])"},
        {"unknown track", "states", R"([{ "name": "a", "tracks": { "colour": [[0, 1]] } }])"},
        {"bad key", "states", R"([{ "name": "a", "tracks": { "position": [[0, 1]] } }])"},
        {"event without time", "states", R"([{ "name": "a", "events": [{ "name": "x" }] }])"},
        {"transition without condition", "transitions", R"([{ "to": "a" }])"},
        {"transition with two conditions", "transitions", R"([{ "to": "a", "trigger": "t", "bool": "b" }])"},
        {"exit time from any state", "transitions", R"([{ "to": "a", "exitTime": true }])"},
        {"transition without target", "transitions", R"([{ "trigger": "t" }])"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra pair of braces around the component makes "components" an array with one
        // object in it. Without it the JSON library would read the pairs as the object itself.
        nlohmann::json j = {{"name", "Bad"},
                            {"components", {{{"type", "Animator"}, {c.field, nlohmann::json::parse(c.json)}}}}};
        std::vector<PrefabError> errors;
        // One faulty property is enough to refuse the whole prefab: nothing is returned, and
        // exactly one error is listed.
        EXPECT_EQ(Instantiate(engine, Prefab(j, "inline"), {}, &errors), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].property, std::string("Animator.") + c.field);
    }
}

}  // namespace
