#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
class GameObject;
struct Time;

// What a suspended sequence waits for. Durations are armed (turned into a deadline) by the
// scheduler when the sequence suspends, so a wait always counts from the frame it began in.
struct WaitSpec {
    enum class Kind { Frame, Seconds, SecondsRealtime, Until, While };
    Kind kind = Kind::Frame;
    double seconds = 0.0;
    std::function<bool()> condition;
    // armed state
    double deadline = 0.0;
    std::int64_t frame = 0;
};

// A timed sequence: a C++ coroutine that a component starts and the engine resumes.
class Coroutine {
public:
    struct promise_type {
        WaitSpec wait;
        std::exception_ptr error;
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) { reset(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() { reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitSpec spec;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) { h.promise().wait = std::move(spec); }
    void await_resume() const noexcept {}
};
}  // namespace detail

// co_await WaitForSeconds(0.5): resumes on the first frame at least 0.5 s of game time later.
inline detail::WaitAwaiter WaitForSeconds(double s) { return {{WaitSpec::Kind::Seconds, s, {}}}; }
// The same in unscaled time (goes on while the time scale is 0).
inline detail::WaitAwaiter WaitForSecondsRealtime(double s) {
    return {{WaitSpec::Kind::SecondsRealtime, s, {}}};
}
// co_await NextFrame(): resumes on the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitSpec::Kind::Frame, 0, {}}}; }
// Resumes on the first later frame where the condition holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> c) {
    return {{WaitSpec::Kind::Until, 0, std::move(c)}};
}
// Resumes on the first later frame where the condition no longer holds.
inline detail::WaitAwaiter WaitWhile(std::function<bool()> c) {
    return {{WaitSpec::Kind::While, 0, std::move(c)}};
}

// Identifies a running sequence; 0 is none.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

class Log;

// Runs every started sequence; owned by the engine.
class CoroutineScheduler {
public:
    explicit CoroutineScheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    ~CoroutineScheduler();

    CoroutineHandle start(Component& owner, Coroutine co, std::string name);
    void stop(CoroutineHandle h);
    void stop(const Component& owner, const std::string& name);
    void stopAll(const Component& owner);
    void stopAll(const GameObject& owner);  // the object was deactivated or destroyed
    bool running(CoroutineHandle h) const;
    std::size_t count() const;

    // Resumes every sequence whose wait has ended; called once a frame after the frame calls.
    void tick();
    void clear();

private:
    struct Entry {
        std::uint64_t id;
        Component* owner;
        const GameObject* object;
        std::string name;
        Coroutine co;
        bool dead = false;
        bool running = false;
    };
    bool resume(Entry& e);  // false when finished
    void arm(Entry& e);
    void compact();

    const Time& time_;
    Log& log_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
