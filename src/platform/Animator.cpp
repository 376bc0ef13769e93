// Hand-written: no Debian library offers a state-machine animator for SDL2.
#include "platform/Animator.h"

#include <algorithm>
#include <exception>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace engine {

// Runs a state machine that animates one game object: a state holds key tracks for position, scale
// and alpha plus timed events, and transitions lead from state to state. Each update enters a
// start state if none is current, takes at most one trigger or bool transition, then moves time
// on, firing due events before posing. A handler may change the state through Play; enter raises
// generation_, and the code that called the handler compares it and stops working on the state it
// has left. The readers at the end build states and transitions from JSON, returning an error text
// or an empty string.
Vec2 AnimatorTrack::sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimatorKey& a = keys[i - 1];
        const AnimatorKey& b = keys[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            // Keys that share a time make a jump: with keys at 0, 1, 1 and 2, t = 1 still gives
            // the first of the pair, and later times blend on from the second.
            return span > 0.f ? Vec2::lerp(a.value, b.value, (t - a.time) / span) : b.value;
        }
    }
    return keys.back().value;
}

const AnimatorState* Animator::findState(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    // A name that was not set reads as false, so a transition waiting for false can be taken
    // before the bool is first set.
    return it != bools_.end() && it->second;
}

void Animator::addEventHandler(const std::string& event, std::function<void()> handler) {
    handlers_[event].push_back(std::move(handler));
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = findState(state);
    if (!s) {
        engine().log().error("animator on \"" + gameObject().name + "\" has no state \"" + state + "\"");
        return;
    }
    enter(*s, std::clamp(normalizedTime, 0.f, 1.f) * s->duration);
}

float Animator::normalizedTime() const {
    const AnimatorState* s = findState(current_);
    if (!s) return 0.f;
    // A state without length counts as fully played. After two loops of a 2-second state, time_
    // 0.5 gives 2.25.
    float pass = s->duration > 0.f ? time_ / s->duration : 1.f;
    return s->loop ? static_cast<float>(loops_) + pass : std::min(pass, 1.f);
}

void Animator::enter(const AnimatorState& s, float time) {
    current_ = s.name;
    time_ = time;
    loops_ = 0;
    // When started at 0, events at time 0 are still due; when started further in, an event at
    // exactly that time counts as passed.
    passStarted_ = time > 0.f;
    ++generation_;
    pose(s, time);
}

bool Animator::takeTransition() {
    // List order is priority: the first transition that fits and whose target exists is taken.
    for (auto& t : transitions) {
        if (t.when == AnimatorTransition::When::ExitTime) continue;
        if (!t.from.empty() && t.from != current_) continue;
        bool trigger = t.when == AnimatorTransition::When::Trigger;
        if (trigger ? !triggers_.count(t.parameter) : GetBool(t.parameter) != t.value) continue;
        // A held bool would restart the state it leads to every frame.
        if (!trigger && t.to == current_) continue;
        const AnimatorState* to = findState(t.to);
        if (!to) {
            if (unhandled_.insert("state:" + t.to).second)
                engine().log().error("animator on \"" + gameObject().name + "\" has no state \"" + t.to + "\"");
            continue;
        }
        // The trigger is used up once its transition is taken; until then it stays set, even when
        // the target state is unknown.
        if (trigger) triggers_.erase(t.parameter);
        enter(*to, 0.f);
        return true;
    }
    return false;
}

void Animator::fire(const AnimatorState& s, float from, float to, bool fromStart) {
    std::vector<const AnimatorEvent*> due;
    // An event at exactly `from` belongs to the previous step, so it is left out unless the pass
    // begins here.
    for (auto& e : s.events)
        if ((fromStart ? e.time >= from : e.time > from) && e.time <= to) due.push_back(&e);
    // Events are stored in the order they were written, which need not be by time; the stable sort
    // keeps that order for equal times.
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });
    std::vector<std::string> names;
    for (auto* e : due) names.push_back(e->name);  // the state list may change under a handler
    unsigned gen = generation_;
    for (auto& name : names) {
        auto it = handlers_.find(name);
        if (it == handlers_.end() || it->second.empty()) {
            if (unhandled_.insert(name).second)
                engine().log().error("animator on \"" + gameObject().name + "\": no handler for event \"" + name +
                                     "\"");
            continue;
        }
        // A copy, since a handler may add handlers to this same event while the list is walked.
        auto handlers = it->second;
        for (auto& h : handlers) {
            try {
                if (h) h();
            } catch (const std::exception& ex) {
                engine().log().error("animator event \"" + name + "\" handler failed: " + ex.what());
            } catch (...) {
                engine().log().error("animator event \"" + name + "\" handler failed");
            }
        }
        // The handlers of this event have all run; the later events belong to a run of the state
        // that has been cut short, so they are dropped.
        if (gen != generation_) return;
    }
}

void Animator::pose(const AnimatorState& s, float time) {
    GameObject& o = gameObject();
    for (auto& track : s.tracks) {
        // A track without keys would sample as (0, 0) and shrink or move the object, so the
        // property is left as it is.
        if (track.keys.empty()) continue;
        Vec2 v = track.sample(time);
        switch (track.property) {
            case AnimatedProperty::Position: o.setLocalPosition(v); break;
            case AnimatedProperty::Scale: o.setLocalScale(v); break;
            case AnimatedProperty::Alpha:
                if (auto* img = o.GetComponent<Image>()) img->color.a = v.x;
                if (auto* txt = o.GetComponent<Text>()) txt->color.a = v.x;
                break;
        }
    }
}

void Animator::advance(float seconds) {
    if (states.empty()) return;
    // This holds on the first update, after OnDisable, and when the current state is gone from the
    // list.
    if (!findState(current_)) {
        const AnimatorState* first = findState(entry);
        if (!first) {
            if (!entry.empty() && unhandled_.insert("state:" + entry).second)
                engine().log().error("animator on \"" + gameObject().name + "\" has no entry state \"" + entry + "\"");
            first = &states.front();
        }
        enter(*first, 0.f);
    }
    takeTransition();

    // Read after the transition above, so a later difference means that a handler changed the
    // state.
    unsigned gen = generation_;
    const AnimatorState* s = findState(current_);
    // A negative speed stops play; it does not run it backwards.
    float dt = std::max(0.f, seconds * speed * s->speed);
    float duration = std::max(0.f, s->duration);
    float prev = time_, now = time_ + dt;

    auto exitTransition = [&]() -> bool {
        for (auto& t : transitions)
            if (t.when == AnimatorTransition::When::ExitTime && t.from == s->name) {
                if (const AnimatorState* to = findState(t.to)) {
                    enter(*to, 0.f);
                    return true;
                }
                if (unhandled_.insert("state:" + t.to).second)
                    engine().log().error("animator on \"" + gameObject().name + "\" has no state \"" + t.to + "\"");
            }
        return false;
    };

    if (s->loop && duration > 0.f) {
        // One turn per finished pass. With duration 0.5, time_ 0.4 and a step of 1.2, now is 1.6:
        // the loop fires 0.4 to 0.5, then two full passes, adds 3 to loops_ and leaves now at 0.1.
        // Clearing passStarted_ lets events at time 0 fire in each new pass. An exit transition
        // ends this early and drops the rest of the step.
        while (now >= duration) {
            fire(*s, prev, duration, !passStarted_);
            // enter has already set the new state's time and pose; going on would overwrite them.
            if (gen != generation_) return;
            ++loops_;
            now -= duration;
            prev = 0.f;
            passStarted_ = false;
            if (exitTransition()) return;
        }
        fire(*s, prev, now, !passStarted_);
        if (gen != generation_) return;
        passStarted_ = true;
        time_ = now;
        pose(*s, time_);
        return;
    }

    // One-shots, and loops without length, stop at the end. Later updates then fire from duration
    // to duration, a span with no events in it.
    now = std::min(now, duration);
    fire(*s, prev, now, !passStarted_);
    if (gen != generation_) return;
    passStarted_ = true;
    time_ = now;
    pose(*s, time_);
    // The last pose is set before leaving, so properties the next state has no keys for keep their
    // end values. While no exit transition can be taken, this is tried again on each update.
    if (now >= duration) exitTransition();
}

void Animator::Update() {
    Time& t = engine().time();
    advance(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

// Without a current state, the next advance begins again at the entry state; triggers and bools
// are not touched here.
void Animator::OnDisable() { current_.clear(); }

// ---- authoring ----

namespace {

std::string readKey(const nlohmann::json& j, AnimatedProperty p, AnimatorKey& out) {
    nlohmann::json t, v;
    if (j.is_array() && j.size() == 2) {
        t = j[0];
        v = j[1];
    } else if (j.is_object() && j.contains("time") && j.contains("value")) {
        t = j["time"];
        v = j["value"];
    } else {
        return "a key is [time, value], got " + j.dump();
    }
    if (!t.is_number()) return "a key time must be a number, got " + t.dump();
    out.time = t.get<float>();
    // A single number serves both axes of a scale (1.5 becomes 1.5, 1.5) and is stored in x for
    // alpha, where pose reads it. A position needs a pair.
    if (v.is_number() && p != AnimatedProperty::Position) {
        float f = v.get<float>();
        out.value = p == AnimatedProperty::Scale ? Vec2{f, f} : Vec2{f, 0.f};
        return {};
    }
    if (p != AnimatedProperty::Alpha && FieldCodec<Vec2>::read(v, out.value)) return {};
    return std::string("bad key value ") + v.dump();
}

std::string readState(const nlohmann::json& j, AnimatorState& s) {
    if (!j.is_object()) return "each state is an object, got " + j.dump();
    // Checked before the loop because the messages there quote the name, whatever order the
    // properties come in.
    if (!j.contains("name") || !j["name"].is_string()) return "each state needs a \"name\"";
    for (auto& [k, v] : j.items()) {
        std::string where = "state \"" + j["name"].get<std::string>() + "\": ";
        if (k == "name") s.name = v.get<std::string>();
        else if (k == "duration" || k == "speed") {
            if (!v.is_number()) return where + k + " must be a number";
            (k == "duration" ? s.duration : s.speed) = v.get<float>();
        } else if (k == "loop") {
            if (!v.is_boolean()) return where + "loop must be true or false";
            s.loop = v.get<bool>();
        } else if (k == "events") {
            if (!v.is_array()) return where + "events must be a list";
            for (auto& e : v) {
                if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") ||
                    !e["name"].is_string())
                    return where + "an event is {\"time\": seconds, \"name\": text}, got " + e.dump();
                s.events.push_back({e["time"].get<float>(), e["name"].get<std::string>()});
            }
        } else if (k == "tracks") {
            if (!v.is_object()) return where + "tracks map \"position\", \"scale\" or \"alpha\" to keys";
            for (auto& [prop, keys] : v.items()) {
                AnimatorTrack track;
                if (prop == "position") track.property = AnimatedProperty::Position;
                else if (prop == "scale") track.property = AnimatedProperty::Scale;
                else if (prop == "alpha") track.property = AnimatedProperty::Alpha;
                else return where + "unknown track \"" + prop + "\"";
                if (!keys.is_array()) return where + "track \"" + prop + "\" must be a list of keys";
                for (auto& kj : keys) {
                    AnimatorKey key;
                    std::string err = readKey(kj, track.property, key);
                    if (!err.empty()) return where + "track \"" + prop + "\": " + err;
                    track.keys.push_back(key);
                }
                // AnimatorTrack::sample needs the keys in time order. The sort is stable so that
                // keys sharing a time keep their written order, which decides the direction of the
                // jump.
                std::stable_sort(track.keys.begin(), track.keys.end(),
                                 [](auto& a, auto& b) { return a.time < b.time; });
                s.tracks.push_back(std::move(track));
            }
        } else {
            return where + "unknown property \"" + k + "\"";
        }
    }
    return {};
}

std::string readTransition(const nlohmann::json& j, AnimatorTransition& t) {
    if (!j.is_object()) return "each transition is an object, got " + j.dump();
    int conditions = 0;
    for (auto& [k, v] : j.items()) {
        if (k == "from" || k == "to" || k == "trigger" || k == "bool") {
            if (!v.is_string()) return "transition " + k + " must be text, got " + v.dump();
            std::string s = v.get<std::string>();
            // takeTransition reads an empty `from` as any state, so leaving the property out has
            // the same effect as "*".
            if (k == "from") t.from = (s == "*" || s == "any") ? std::string() : s;
            else if (k == "to") t.to = s;
            else {
                t.when = k == "trigger" ? AnimatorTransition::When::Trigger : AnimatorTransition::When::Bool;
                t.parameter = s;
                ++conditions;
            }
        } else if (k == "value" || k == "exitTime") {
            if (!v.is_boolean()) return "transition " + k + " must be true or false";
            if (k == "value") t.value = v.get<bool>();
            else if (v.get<bool>()) {
                t.when = AnimatorTransition::When::ExitTime;
                ++conditions;
            }
        } else {
            return "unknown transition property \"" + k + "\"";
        }
    }
    if (t.to.empty()) return "a transition needs \"to\"";
    // An exitTime of false is not counted, so a transition with nothing else is refused with a
    // count of 0, and one with both a trigger and a bool with a count of 2.
    if (conditions != 1) return "a transition needs exactly one of \"trigger\", \"bool\" or \"exitTime\"";
    // The exit check in advance compares `from` with the playing state's name, so an empty one
    // would not stand for any state there.
    if (t.when == AnimatorTransition::When::ExitTime && t.from.empty())
        return "an exit-time transition needs the state it leaves in \"from\"";
    return {};
}

}  // namespace

void Animator::registerType(ComponentRegistry& r) {
    r.add<Animator>("Animator")
        .field("entry", &Animator::entry)
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime)
        .custom("states", "list",
                [](Component& c, const nlohmann::json& j, ComponentRegistry::Context&) -> std::string {
                    if (!j.is_array()) return "expected a list of states, got " + j.dump();
                    // Filled apart and moved in at the end, so an error in one state leaves the
                    // component's list as it was.
                    std::vector<AnimatorState> out;
                    for (auto& sj : j) {
                        AnimatorState s;
                        std::string err = readState(sj, s);
                        if (!err.empty()) return err;
                        out.push_back(std::move(s));
                    }
                    static_cast<Animator&>(c).states = std::move(out);
                    return {};
                })
        .custom("transitions", "list",
                [](Component& c, const nlohmann::json& j, ComponentRegistry::Context&) -> std::string {
                    if (!j.is_array()) return "expected a list of transitions, got " + j.dump();
                    // As with the states, one bad entry rejects the whole list and the old
                    // transitions stay.
                    std::vector<AnimatorTransition> out;
                    for (auto& tj : j) {
                        AnimatorTransition t;
                        std::string err = readTransition(tj, t);
                        if (!err.empty()) return err;
                        out.push_back(std::move(t));
                    }
                    static_cast<Animator&>(c).transitions = std::move(out);
                    return {};
                });
}

}  // namespace engine
