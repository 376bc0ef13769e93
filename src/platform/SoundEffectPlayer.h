#pragma once
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class Engine;

// Plays short sounds once each, over whatever already plays. Without a device the sounds
// "play" silently for their length in game time, so runs without sound behave the same.
class SoundEffectPlayer {
public:
    static constexpr int kFirstChannel = 1;  // mixer channel 0 is the music's
    static constexpr int kVoices = 15;       // more at once and the oldest is cut off
    static constexpr int kGroup = 1;

    SoundEffectPlayer(Engine& engine, bool device);
    SoundEffectPlayer(const SoundEffectPlayer&) = delete;
    SoundEffectPlayer& operator=(const SoundEffectPlayer&) = delete;

    bool mute = false;  // muted sounds still play (and count as playing), unheard

    void PlayOneShot(const std::shared_ptr<AudioClip>& clip);  // a null clip is ignored
    bool isPlaying() const;
    bool isPlaying(const std::shared_ptr<AudioClip>& clip) const;
    void Stop();

    void update();  // every frame, from Audio

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        int channel = -1;   // with a device
        double end = 0.0;   // without: game time at which it has been heard out
    };
    bool sounding(const Voice& v) const;

    Engine& engine_;
    bool device_;
    std::vector<Voice> voices_;  // oldest first
};

}  // namespace engine
