#pragma once
// Part of the game's own small skeletal-animation runtime (no package offers one).
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Animation.h"
#include "platform/SkeletonData.h"

namespace engine {

class Log;
class Skeleton;

// One animation playing on a track. Entries belong to the state; a pointer to one stays valid
// until its track has moved on to another entry and the state has been updated once more.
class TrackEntry {
public:
    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }
    bool isEmptyAnimation() const;  // the placeholder SetEmptyAnimation plays while fading the track out

    bool loop = false;
    float timeScale = 1;  // on top of the state's

    float trackTime() const { return trackTime_; }  // seconds played
    // Where in the animation it is: wrapped when looping, held at the end when not.
    float animationTime() const;
    float duration() const { return animation_->duration; }
    bool isComplete() const { return completed_; }  // reached its end (a looping one: at least once)
    float mixDuration() const { return mixDuration_; }
    float mixTime() const { return mixTime_; }
    const TrackEntry* mixingFrom() const { return mixingFrom_.get(); }

private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    int track_ = 0;
    float trackTime_ = 0;
    float lastTime_ = -1;  // trackTime at the last update; -1 before the first, so keys at 0 count
    float mixTime_ = 0, mixDuration_ = 0;
    float trackEnd_ = -1;  // an empty animation's end: the track clears when it is reached
    bool completed_ = false;
    std::unique_ptr<TrackEntry> mixingFrom_;  // the entry fading out underneath
};

// Plays animations of one skeleton data on numbered tracks: each frame, Update advances time and
// calls the listeners, and Apply poses a skeleton from the setup pose, track 0 first, each higher
// track over it on only what its animation keys.
class AnimationState {
public:
    static constexpr int kTracks = 4;

    AnimationState(std::shared_ptr<const SkeletonData> data, Log* log = nullptr);

    float timeScale = 1;
    float defaultMix = 0;  // seconds SetAnimation fades from the track's previous animation

    // Starts the named animation on a track at once, replacing what played there (the same name
    // again restarts it). Null, with a log line, when the name or track is unknown.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues the named animation to start when the track's current one next ends (one-shot: at its
    // end; looping: at the end of the running loop); plays at once on an empty track.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop);
    // Fades the track's influence out over mixDuration seconds, after which the track is empty.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;  // null when nothing plays there

    void Update(float delta);
    void Apply(Skeleton& skeleton) const;

    // Complete: each loop end of a looping animation, the end of a one-shot. Event: each time play
    // passes an event's time. Listeners may change the tracks; the state is not updated meanwhile.
    using CompleteListener = std::function<void(int track, TrackEntry& entry)>;
    using EventListener = std::function<void(int track, TrackEntry& entry, const AnimationEvent& event)>;
    int AddCompleteListener(CompleteListener listener);
    int AddEventListener(EventListener listener);
    void RemoveListener(int id);

    // Plays other data from now on: every track is cleared, listeners stay.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData& data() const { return *data_; }
    void SetLog(Log* log) { log_ = log; }  // where unknown names and tracks are reported

private:
    struct Pending {
        float time;   // track time at which it happened, for ordering
        int track;
        TrackEntry* entry;
        const AnimationEvent* event;  // null: Complete
    };
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
    };
    bool validTrack(int track) const;
    const Animation* animation(const std::string& name) const;
    std::unique_ptr<TrackEntry> makeEntry(int track, const Animation& a, bool loop) const;
    void retire(std::unique_ptr<TrackEntry> entry);
    void advance(int track, float delta);
    void collect(int track, TrackEntry& e, float from, float to, std::vector<Pending>& out) const;
    void dispatch(const std::vector<Pending>& pending);

    std::shared_ptr<const SkeletonData> data_;
    Log* log_;
    std::array<Track, kTracks> tracks_;
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    std::vector<Pending> pending_;
    std::vector<std::pair<int, CompleteListener>> completeListeners_;
    std::vector<std::pair<int, EventListener>> eventListeners_;
    int nextListener_ = 1;
};

}  // namespace engine
