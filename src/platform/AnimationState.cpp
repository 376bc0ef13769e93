// Part of the game's own small skeletal-animation runtime (no package offers one).
#include "platform/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/Skeleton.h"

namespace engine {

namespace {

// Plays animations on a fixed set of tracks, each with a current entry, a queue and, inside the
// current entry, one entry fading out. Update advances the tracks, gathers the events and ends
// they pass, and calls the listeners once all tracks have moved; Apply then poses a skeleton from
// the entries' times. Entries taken off a track go to a retired list that is emptied at the start
// of the next Update, because gathered events and callers may still point to them. Fading to
// nothing is played as a shared animation without keys.
const Animation& emptyAnimation() {
    static const Animation empty = [] {
        Animation a;
        a.name = "<empty>";
        return a;
    }();
    return empty;
}

constexpr int kMaxPassesPerUpdate = 1000;  // a huge step of a tiny loop stops here instead of spinning

}  // namespace

// Compared by address, so an animation in the data that happens to have the same name is not taken
// for the placeholder.
bool TrackEntry::isEmptyAnimation() const { return animation_ == &emptyAnimation(); }

float TrackEntry::animationTime() const {
    float d = animation_->duration;
    if (loop && d > 0.f) return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data, Log* log)
    : data_(data ? std::move(data) : SkeletonData::Empty()), log_(log) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    // Entries point to animations inside the data, so the tracks stop playing before it is
    // replaced.
    ClearTracks();
    data_ = data ? std::move(data) : SkeletonData::Empty();
}

bool AnimationState::validTrack(int track) const {
    if (track >= 0 && track < kTracks) return true;
    if (log_) log_->error("skeleton \"" + data_->name + "\": no track " + std::to_string(track) + " (0.." +
                          std::to_string(kTracks - 1) + ")");
    return false;
}

const Animation* AnimationState::animation(const std::string& name) const {
    const Animation* a = data_->FindAnimation(name);
    if (!a && log_) log_->error("skeleton \"" + data_->name + "\" has no animation \"" + name + "\"");
    return a;
}

std::unique_ptr<TrackEntry> AnimationState::makeEntry(int track, const Animation& a, bool loop) const {
    auto e = std::make_unique<TrackEntry>();
    e->animation_ = &a;
    e->track_ = track;
    e->loop = loop;
    return e;
}

void AnimationState::retire(std::unique_ptr<TrackEntry> entry) {
    if (entry) retired_.push_back(std::move(entry));
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    if (!validTrack(track)) return nullptr;
    // Both lookups come before the first change, so a failed call leaves the track as it was.
    const Animation* a = animation(name);
    if (!a) return nullptr;
    Track& t = tracks_[track];
    for (auto& q : t.queue) retire(std::move(q));
    t.queue.clear();
    auto entry = makeEntry(track, *a, loop);
    if (t.current) {
        // One fade is kept per track: an entry still fading from an earlier change is dropped
        // here, since Apply looks a single level deep.
        retire(std::move(t.current->mixingFrom_));
        if (defaultMix > 0.f) {
            entry->mixDuration_ = defaultMix;
            entry->mixingFrom_ = std::move(t.current);
        } else {
            retire(std::move(t.current));
        }
    }
    t.current = std::move(entry);
    return t.current.get();
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop) {
    if (!validTrack(track)) return nullptr;
    if (!tracks_[track].current) return SetAnimation(track, name, loop);
    const Animation* a = animation(name);
    if (!a) return nullptr;
    tracks_[track].queue.push_back(makeEntry(track, *a, loop));
    return tracks_[track].queue.back().get();
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!validTrack(track)) return nullptr;
    Track& t = tracks_[track];
    for (auto& q : t.queue) retire(std::move(q));
    t.queue.clear();
    auto entry = makeEntry(track, emptyAnimation(), false);
    entry->mixDuration_ = std::max(0.f, mixDuration);
    // The entry ends when its fade does; advance then clears the track or starts a queued entry.
    entry->trackEnd_ = entry->mixDuration_;
    if (t.current) {
        retire(std::move(t.current->mixingFrom_));
        entry->mixingFrom_ = std::move(t.current);
    }
    t.current = std::move(entry);
    return t.current.get();
}

void AnimationState::ClearTrack(int track) {
    if (!validTrack(track)) return;
    Track& t = tracks_[track];
    for (auto& q : t.queue) retire(std::move(q));
    t.queue.clear();
    retire(std::move(t.current));
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < kTracks; ++i) ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= kTracks) return nullptr;
    return tracks_[track].current.get();
}

int AnimationState::AddCompleteListener(CompleteListener listener) {
    // Both lists draw their ids from one counter, so an id names one listener and RemoveListener
    // can search both.
    completeListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

int AnimationState::AddEventListener(EventListener listener) {
    eventListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void AnimationState::RemoveListener(int id) {
    std::erase_if(completeListeners_, [id](const auto& l) { return l.first == id; });
    std::erase_if(eventListeners_, [id](const auto& l) { return l.first == id; });
}

void AnimationState::collect(int track, TrackEntry& e, float from, float to, std::vector<Pending>& out) const {
    // The span runs from just after `from` up to and including `to`, so a moment on the border of
    // two updates is reported once.
    if (e.isEmptyAnimation() || !(to > from)) return;
    const Animation& a = *e.animation_;
    float d = a.duration;
    auto complete = [&](float at) {
        e.completed_ = true;
        out.push_back({at, track, &e, nullptr});
    };
    if (!e.loop || d <= 0.f) {
        for (const AnimationEvent& ev : a.events)
            if (ev.time > from && ev.time <= to) out.push_back({ev.time, track, &e, &ev});
        if (d > from && d <= to) complete(d);
        else if (e.loop && from >= 0.f) complete(to);  // a zero-length loop ends every time it plays on
        return;
    }
    // With d = 1, from = 0.75 and to = 2.25, passes 0 to 2 are looked at: the ends at 1 and 2 are
    // reported, and an event at 0.5 once, at track time 1.5.
    int first = std::max(0, static_cast<int>(std::floor(from / d)));
    int last = std::min(static_cast<int>(std::floor(to / d)), first + kMaxPassesPerUpdate);
    for (int pass = first; pass <= last; ++pass) {
        float base = static_cast<float>(pass) * d;
        for (const AnimationEvent& ev : a.events) {
            float at = base + ev.time;
            if (at > from && at <= to) out.push_back({at, track, &e, &ev});
        }
        float end = base + d;
        if (end > from && end <= to) complete(end);
    }
}

void AnimationState::advance(int track, float delta) {
    Track& t = tracks_[track];
    for (int step = 0; step < 16 && t.current; ++step) {
        TrackEntry& e = *t.current;
        float d = delta * e.timeScale;
        if (e.mixingFrom_) {
            // The entry fading out keeps moving at its own speed, but its events and ends are not
            // collected.
            e.mixingFrom_->trackTime_ += delta * e.mixingFrom_->timeScale;
            e.mixTime_ += d;
            if (e.mixTime_ >= e.mixDuration_) retire(std::move(e.mixingFrom_));
        }
        float to = e.trackTime_ + d;

        // A queued entry takes over at the first end within this step; the rest of the step is its.
        if (!t.queue.empty()) {
            // For a looping entry this becomes the next loop border after the last update: with a
            // duration of 1 and lastTime_ at 2.25 it is 3.
            float end;
            if (e.isEmptyAnimation()) end = e.trackEnd_;
            else if (!e.loop || e.duration() <= 0.f) end = e.duration();
            else end = (std::floor(std::max(e.lastTime_, 0.f) / e.duration()) + 1.f) * e.duration();
            // The end can't lie behind the play time. If a one-shot of 1 second has been held
            // until 3 when another entry is queued, the end is 3 and the new entry gets the whole
            // step.
            end = std::max(end, e.trackTime_);
            if (end <= to) {
                collect(track, e, e.lastTime_, end, pending_);
                e.trackTime_ = e.lastTime_ = end;
                // The rest is turned back into seconds before this entry's timeScale, as the next
                // entry applies its own. With timeScale 2, trackTime_ 0.4, an end at 1 and a delta
                // of 0.5, `to` is 1.4 and 0.4 / 2 = 0.2 is passed on.
                delta = e.timeScale > 0.f ? (to - end) / e.timeScale : 0.f;
                auto next = std::move(t.queue.front());
                t.queue.pop_front();
                retire(std::move(t.current));
                t.current = std::move(next);
                continue;
            }
        }

        collect(track, e, e.lastTime_, to, pending_);
        e.trackTime_ = e.lastTime_ = to;
        if (e.isEmptyAnimation() && to >= e.trackEnd_ && !e.mixingFrom_) retire(std::move(t.current));
        return;
    }
}

void AnimationState::dispatch(const std::vector<Pending>& pending) {
    // Copies, so that a listener may add or remove listeners.
    auto completes = completeListeners_;
    auto events = eventListeners_;
    for (const Pending& p : pending) {
        if (p.event) {
            for (auto& [id, l] : events) l(p.track, *p.entry, *p.event);
        } else {
            for (auto& [id, l] : completes) l(p.track, *p.entry);
        }
    }
}

void AnimationState::Update(float delta) {
    // Entries retired since the last Update are freed here and not after advancing, because the
    // list dispatched below points to entries retired in this one. For the same reason a listener
    // must not call Update.
    retired_.clear();
    pending_.clear();
    delta *= timeScale;
    for (int i = 0; i < kTracks; ++i) advance(i, delta);
    std::vector<Pending> pending;
    pending.swap(pending_);
    dispatch(pending);
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Animation::Apply blends over the pose it finds, so without this reset the last frame's pose
    // would seep into the new one.
    skeleton.SetBonesToSetupPose();
    skeleton.SetSlotsToSetupPose();
    for (const Track& t : tracks_) {
        const TrackEntry* e = t.current.get();
        if (!e) continue;
        float mix = 1.f;
        if (const TrackEntry* from = e->mixingFrom_.get()) {
            // The old entry goes on first with the remaining weight, then the new one over it. At
            // mixTime_ 0.1 of 0.4, mix is 0.25: a bone with setup x 0, old target 100 and new
            // target 200 goes to 75, then to 75 + 125 * 0.25 = 106.25.
            mix = e->mixDuration_ > 0.f ? std::min(1.f, e->mixTime_ / e->mixDuration_) : 1.f;
            from->animation_->Apply(skeleton, from->animationTime(), 1.f - mix);
        }
        e->animation_->Apply(skeleton, e->animationTime(), mix);
    }
}

}  // namespace engine
