#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {

class ComponentRegistry;

// A value of an animated property at a time of the state; alpha uses x only.
struct AnimatorKey {
    float time = 0.f;
    Vec2 value{};
};

enum class AnimatedProperty { Position, Scale, Alpha };

// Keyframes of one property of the animated object, blended linearly and held beyond the ends.
struct AnimatorTrack {
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<AnimatorKey> keys;  // in time order
    Vec2 sample(float time) const;
};

struct AnimatorEvent {
    float time = 0.f;  // seconds into the state
    std::string name;
};

struct AnimatorState {
    std::string name;
    float duration = 1.f;  // seconds at speed 1
    bool loop = false;
    float speed = 1.f;
    std::vector<AnimatorEvent> events;
    std::vector<AnimatorTrack> tracks;
};

// A way out of a state (or of any state, with `from` empty) into `to`.
struct AnimatorTransition {
    enum class When { Trigger, Bool, ExitTime };
    std::string from;
    std::string to;
    When when = When::Trigger;
    std::string parameter;  // the trigger or bool name
    bool value = true;      // the bool value that takes the transition

    static AnimatorTransition onTrigger(std::string from, std::string to, std::string trigger) {
        return {std::move(from), std::move(to), When::Trigger, std::move(trigger), true};
    }
    static AnimatorTransition onBool(std::string from, std::string to, std::string name, bool value) {
        return {std::move(from), std::move(to), When::Bool, std::move(name), value};
    }
    static AnimatorTransition onExitTime(std::string from, std::string to) {
        return {std::move(from), std::move(to), When::ExitTime, {}, true};
    }
};

// A state machine of named timed states. Each Update it takes the first transition whose
// condition holds (triggers are used up by it), then advances the state's time, fires the
// events whose time it passes (once per pass of a loop) and poses the object from the tracks.
// A non-looping state ends at its duration and then follows its exit-time transition, if any.
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string entry;         // the state started when none is playing; else the first state
    float speed = 1.f;
    bool unscaledTime = false;  // advance with real time, so it plays while the game is paused

    void Play(const std::string& state, float normalizedTime = 0.f);
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;

    const std::string& currentState() const { return current_; }
    // Time through the current state: 0..1 for one pass; looping states count whole loops on top.
    float normalizedTime() const;
    bool isPlaying(const std::string& state) const { return current_ == state; }

    // Called for events of that name; several handlers per name are fine.
    void addEventHandler(const std::string& event, std::function<void()> handler);

    // Advances by `seconds` (at speed 1): what Update does with the frame time.
    void advance(float seconds);

    const AnimatorState* findState(const std::string& name) const;

    void Update() override;
    void OnDisable() override;  // enabling again starts over at the entry state

    static void registerType(ComponentRegistry& r);

private:
    void enter(const AnimatorState& s, float time);
    bool takeTransition();
    void fire(const AnimatorState& s, float from, float to, bool fromStart);
    void pose(const AnimatorState& s, float time);

    std::string current_;
    float time_ = 0.f;  // seconds into the current pass
    int loops_ = 0;
    bool passStarted_ = false;  // events at the very start of the pass have had their chance
    unsigned generation_ = 0;   // counts state entries, so a handler that switches state is noticed
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
    std::map<std::string, std::vector<std::function<void()>>> handlers_;
    std::set<std::string> unhandled_;  // reported once
};

}  // namespace engine
