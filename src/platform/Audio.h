#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/MusicPlayer.h"
#include "platform/SoundEffectPlayer.h"

namespace engine {

class Engine;

// Sound effects and music over SDL2_mixer. With `device` it opens the audio device (falling
// back to silence, with one log line, when it cannot); without, nothing is heard but every
// player keeps its state and times its sounds in game time.
class Audio {
public:
    Audio(Engine& engine, bool device);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    void update();  // every frame

    bool deviceOpen() const { return device_; }

    // The clip at a resource path (".wav" or ".ogg"), loaded once; nullptr (and one log line)
    // when there is none or it cannot be read.
    std::shared_ptr<AudioClip> clip(const std::string& path);

    SoundEffectPlayer& effects() { return effects_; }
    MusicPlayer& music() { return music_; }

private:
    static bool openDevice(Engine& engine);

    Engine& engine_;
    bool device_;
    SoundEffectPlayer effects_;
    MusicPlayer music_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;  // misses too, so each is told once
};

}  // namespace engine
