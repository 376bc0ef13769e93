/*
 * Checks how sequences started on a component suspend, resume and end, with frames of 0.1 s so
 * that the expected times can be counted in frames. Sequencer writes the game time to a log at
 * each step it reaches, and the tests read progress from the log's length. The parameterized suite
 * runs one endless sequence through several ways of stopping it and expects the log to stay still
 * afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestEngine.h"
#include "platform/Engine.h"

using namespace engine;

namespace {

struct Sequencer : Component {
    // Kept outside the component, so it can be read after the component is gone.
    std::shared_ptr<std::vector<double>> log = std::make_shared<std::vector<double>>();
    // Bound to log's vector, so log must be declared before it.
    std::vector<double>& marks = *log;
    bool flag = false;
    // Leaves one mark before the first wait and one after each of the three waits, four in total.
    Coroutine waits() {
        marks.push_back(engine().time().time);
        co_await WaitForSeconds(0.5);
        marks.push_back(engine().time().time);
        co_await NextFrame();
        marks.push_back(engine().time().time);
        co_await WaitUntil([this] { return flag; });
        marks.push_back(engine().time().time);
    }
    Coroutine forever() {
        for (;;) {
            marks.push_back(engine().time().time);
            co_await NextFrame();
        }
    }
};

class Sequences : public ::testing::Test {
protected:
    enginetest::TempDir dir;
    Engine engine{enginetest::headlessConfig(dir.path)};
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.1f);
    }
};

TEST_F(Sequences, WaitsResumeOnTheFrameAfterTheyEnd) {
    auto& s = engine.CreateObject("s").AddComponent<Sequencer>();
    s.StartCoroutine(s.waits(), "waits");
    ASSERT_EQ(s.marks.size(), 1u);  // runs at once up to its first wait
    frames(4);
    EXPECT_EQ(s.marks.size(), 1u);  // 0.4 s: not yet
    frames(1);
    ASSERT_EQ(s.marks.size(), 2u);
    EXPECT_NEAR(s.marks[1], 0.5, 1e-6);
    frames(1);
    ASSERT_EQ(s.marks.size(), 3u);
    EXPECT_NEAR(s.marks[2], 0.6, 1e-6);
    frames(3);
    EXPECT_EQ(s.marks.size(), 3u);
    s.flag = true;
    frames(1);
    ASSERT_EQ(s.marks.size(), 4u);
    // A sequence that ran to its end drops out of the engine's count without being stopped.
    EXPECT_EQ(engine.coroutines().count(), 0u);
}

TEST_F(Sequences, GameTimeWaitsPauseWithTheTimeScale) {
    auto& s = engine.CreateObject("s").AddComponent<Sequencer>();
    s.StartCoroutine(s.waits());
    // Frames still run at scale zero, but game time stands still, so 20 of them use up none of the
    // 0.5 s wait.
    engine.time().timeScale = 0.f;
    frames(20);
    EXPECT_EQ(s.marks.size(), 1u);
    engine.time().timeScale = 1.f;
    frames(5);
    EXPECT_EQ(s.marks.size(), 2u);
}

struct StopCase {
    const char* name;
    void (*stop)(Engine&, GameObject&, Sequencer&, CoroutineHandle);
};

class SequenceStops : public Sequences, public ::testing::WithParamInterface<StopCase> {};

TEST_P(SequenceStops, ASequenceStopsAndNeverResumes) {
    GameObject& o = engine.CreateObject("s");
    auto& s = o.AddComponent<Sequencer>();
    CoroutineHandle h = s.StartCoroutine(s.forever(), "loop");
    frames(2);
    // Shares ownership of the log, since the Destroyed case ends the component and with it the
    // marks reference.
    auto marks = s.log;
    GetParam().stop(engine, o, s, h);
    // Counted after the stop, because the Destroyed case runs a frame in which the loop may still
    // add a mark.
    std::size_t before = marks->size();
    frames(3);
    EXPECT_EQ(marks->size(), before);
    EXPECT_FALSE(engine.coroutines().running(h));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SequenceStops,
    ::testing::Values(
        StopCase{"Destroyed",
                 [](Engine& e, GameObject& o, Sequencer&, CoroutineHandle) {
                     e.Destroy(o);
                     e.Frame(0.1f);  // it goes at the end of this frame
                 }},
        StopCase{"Deactivated", [](Engine&, GameObject& o, Sequencer&, CoroutineHandle) { o.setActive(false); }},
        StopCase{"ParentDeactivated",
                 [](Engine& e, GameObject& o, Sequencer&, CoroutineHandle) {
                     GameObject& p = e.CreateObject("parent");
                     // The object's own active flag stays on; only its new parent is switched off.
                     o.setParent(&p);
                     p.setActive(false);
                 }},
        StopCase{"ByName", [](Engine&, GameObject&, Sequencer& s, CoroutineHandle) { s.StopCoroutine("loop"); }},
        StopCase{"ByHandle", [](Engine&, GameObject&, Sequencer& s, CoroutineHandle h) { s.StopCoroutine(h); }},
        StopCase{"All", [](Engine&, GameObject&, Sequencer& s, CoroutineHandle) { s.StopAllCoroutines(); }}),
    [](const ::testing::TestParamInfo<StopCase>& i) { return std::string(i.param.name); });

TEST_F(Sequences, DisablingTheComponentDoesNotStopItsSequences) {
    auto& s = engine.CreateObject("s").AddComponent<Sequencer>();
    s.StartCoroutine(s.forever());
    s.setEnabled(false);
    frames(2);
    // One mark at the start and one for each of the two frames.
    EXPECT_EQ(s.marks.size(), 3u);
}

TEST_F(Sequences, AnInactiveObjectCannotStartOne) {
    GameObject& o = engine.CreateObject("s");
    auto& s = o.AddComponent<Sequencer>();
    o.setActive(false);
    EXPECT_FALSE(s.StartCoroutine(s.forever()));
    // Calling forever() only makes the sequence; its body has not run when the start is refused.
    EXPECT_TRUE(s.marks.empty());
}

struct Thrower : Component {
    Coroutine boom() {
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }
};

TEST_F(Sequences, AFailingSequenceIsLoggedAndEndsWithoutEscapingTheFrame) {
    auto& t = engine.CreateObject("t").AddComponent<Thrower>();
    t.StartCoroutine(t.boom(), "boom");
    // The first frame resumes after the wait and throws; the second shows that the engine goes on.
    EXPECT_NO_THROW(frames(2));
    EXPECT_EQ(engine.coroutines().count(), 0u);
}

}  // namespace
