#pragma once
#include <memory>

namespace engine {

class AudioClip;
class Engine;

// One piece of music at a time, on its own mixer channel. Without a device it keeps its full
// state and plays silently: a clip that does not loop ends after its length in game time.
class MusicPlayer {
public:
    static constexpr int kChannel = 0;

    MusicPlayer(Engine& engine, bool device);
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    bool mute = false;  // muted music goes on playing, unheard

    // A different clip stops what plays; the new one waits for Play().
    void setClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }

    void Play(bool loop = true);  // from the start; without a clip, nothing
    void Stop();
    void Pause();   // only while playing
    void Resume();  // only while paused
    bool isPlaying() const;  // false while paused
    bool isPaused() const { return state_ == State::Paused; }

    void update();  // every frame, from Audio

private:
    enum class State { Stopped, Playing, Paused };
    double now() const;

    Engine& engine_;
    bool device_;
    std::shared_ptr<AudioClip> clip_;
    State state_ = State::Stopped;
    bool loop_ = true;
    double start_ = 0.0;     // game time the clip would have started at, had it never paused
    double pausedAt_ = 0.0;
};

}  // namespace engine
