/*
 * Runs C++ coroutines on behalf of components, one step at a time. A started sequence becomes a
 * heap-held entry, runs to its first wait and is then armed with the current frame and, for timed
 * waits, a deadline. Each tick compares these waits with the shared clock and resumes what is
 * ready. Stopping only marks entries dead; they are freed later, when no sequence is executing.
 */
#include "platform/Coroutine.h"

#include <algorithm>
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace engine {

CoroutineScheduler::~CoroutineScheduler() { clear(); }

void CoroutineScheduler::clear() { entries_.clear(); }

CoroutineHandle CoroutineScheduler::start(Component& owner, Coroutine co, std::string name) {
    if (!co.valid()) return {};
    auto e = std::make_unique<Entry>(Entry{nextId_++, &owner, &owner.gameObject(), std::move(name), std::move(co)});
    // The entry sits behind a unique_ptr, so raw stays valid when the first run starts other
    // sequences and entries_ reallocates.
    Entry* raw = e.get();
    entries_.push_back(std::move(e));
    CoroutineHandle h{raw->id};
    // A sequence runs at once up to its first wait, as if it were a plain call.
    if (!resume(*raw)) raw->dead = true;
    return h;
}

bool CoroutineScheduler::resume(Entry& e) {
    if (e.dead || e.co.done()) return false;
    // While these are set, compact() frees nothing, so a sequence that stops itself does not
    // destroy the frame it is executing in.
    e.running = true;
    ++depth_;
    e.co.handle().resume();
    --depth_;
    e.running = false;
    auto& p = e.co.handle().promise();
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            log_.error("sequence '" + e.name + "' of " + e.object->name + " failed: " + ex.what());
        } catch (...) {
            log_.error("sequence '" + e.name + "' of " + e.object->name + " failed");
        }
        p.error = nullptr;
        return false;
    }
    // The body may have stopped itself during the call, so dead is checked again before arming the
    // next wait.
    if (e.dead || e.co.done()) return false;
    arm(e);
    return true;
}

void CoroutineScheduler::arm(Entry& e) {
    auto& w = e.co.handle().promise().wait;
    w.frame = time_.frameCount;
    // A wait of 0.5 s reached at time 2.0 gets the deadline 2.5, whatever the sequence waited for
    // before.
    if (w.kind == WaitSpec::Kind::Seconds) w.deadline = time_.time + w.seconds;
    if (w.kind == WaitSpec::Kind::SecondsRealtime) w.deadline = time_.unscaledTime + w.seconds;
}

void CoroutineScheduler::tick() {
    // Summed frame times carry rounding errors; the margin keeps a wait from slipping a whole
    // frame for one.
    constexpr double eps = 1e-9;
    std::size_t n = entries_.size();  // sequences started during this tick wait for the next frame
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        const auto& w = e.co.handle().promise().wait;
        // A wait armed in frame 10 is looked at from frame 11 on, so even a zero-second wait takes
        // one frame.
        if (time_.frameCount <= w.frame) continue;
        bool ready = false;
        switch (w.kind) {
            case WaitSpec::Kind::Frame: ready = true; break;
            case WaitSpec::Kind::Seconds: ready = time_.time + eps >= w.deadline; break;
            case WaitSpec::Kind::SecondsRealtime: ready = time_.unscaledTime + eps >= w.deadline; break;
            // An empty condition counts as met, here and for While, so it delays the sequence by
            // one frame only.
            case WaitSpec::Kind::Until: ready = !w.condition || w.condition(); break;
            case WaitSpec::Kind::While: ready = !w.condition || !w.condition(); break;
        }
        if (ready && !resume(e)) e.dead = true;
    }
    compact();
}

void CoroutineScheduler::compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead && !e->running; });
}

void CoroutineScheduler::stop(CoroutineHandle h) {
    for (auto& e : entries_)
        if (e->id == h.id) e->dead = true;
    compact();
}

void CoroutineScheduler::stop(const Component& owner, const std::string& name) {
    for (auto& e : entries_)
        if (e->owner == &owner && e->name == name) e->dead = true;
    compact();
}

void CoroutineScheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner) e->dead = true;
    compact();
}

void CoroutineScheduler::stopAll(const GameObject& owner) {
    for (auto& e : entries_)
        if (e->object == &owner) e->dead = true;
    compact();
}

bool CoroutineScheduler::running(CoroutineHandle h) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const std::unique_ptr<Entry>& e) { return e->id == h.id && !e->dead; });
}

std::size_t CoroutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) { return !e->dead; }));
}

}  // namespace engine
