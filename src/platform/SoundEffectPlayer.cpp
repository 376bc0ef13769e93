/*
 * Plays short sounds that may overlap, on one group of SDL_mixer channels, or merely keeps time
 * for them when there is no audio device. PlayOneShot clears out finished voices, makes room by
 * giving up the oldest if needed, and records the new one; the queries and update() then work from
 * that list. Whether a voice still sounds is asked of the mixer or, without a device, of the
 * engine's clock.
 */
#include "platform/SoundEffectPlayer.h"

#include <algorithm>
#include <SDL_mixer.h>

#include "platform/AudioClip.h"
#include "platform/Engine.h"

namespace engine {

namespace {
constexpr double kEps = 1e-9;  // the same slack the sequences give their waits
}

SoundEffectPlayer::SoundEffectPlayer(Engine& engine, bool device) : engine_(engine), device_(device) {}

bool SoundEffectPlayer::sounding(const Voice& v) const {
    if (device_) return Mix_Playing(v.channel) != 0;
    // A 0.5 s clip started at 2.0 counts as finished at 2.5.
    return engine_.time().time + kEps < v.end;
}

void SoundEffectPlayer::PlayOneShot(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    std::erase_if(voices_, [this](const Voice& v) { return !sounding(v); });
    Voice voice{clip, -1, engine_.time().time + clip->length()};
    if (device_) {
        int channel = Mix_GroupAvailable(kGroup);
        if (channel < 0) {
            channel = Mix_GroupOldest(kGroup);
            Mix_HaltChannel(channel);
        }
        // A reused channel must lose its old record, or the earlier clip would seem to be playing
        // still.
        std::erase_if(voices_, [channel](const Voice& v) { return v.channel == channel; });
        // Set before playing, so a muted sound does not start out audible.
        Mix_Volume(channel, mute ? 0 : MIX_MAX_VOLUME);
        voice.channel = Mix_PlayChannel(channel, clip->chunk(), 0);
        if (voice.channel < 0) engine_.log().error("cannot play sound \"" + clip->path() + "\": " + Mix_GetError());
    } else if (voices_.size() >= kVoices) {
        voices_.erase(voices_.begin());
    }
    if (voice.channel >= 0 || !device_) voices_.push_back(std::move(voice));
    engine_.trace().event("sound", {{"clip", clip->path()}, {"player", "effects"}, {"muted", mute}});
}

bool SoundEffectPlayer::isPlaying() const {
    return std::any_of(voices_.begin(), voices_.end(), [this](const Voice& v) { return sounding(v); });
}

bool SoundEffectPlayer::isPlaying(const std::shared_ptr<AudioClip>& clip) const {
    if (!clip) return false;
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.clip == clip && sounding(v); });
}

void SoundEffectPlayer::Stop() {
    if (device_) Mix_HaltGroup(kGroup);
    voices_.clear();
}

void SoundEffectPlayer::update() {
    std::erase_if(voices_, [this](const Voice& v) { return !sounding(v); });
    // Repeated here so that changing mute also reaches sounds already playing.
    if (device_)
        for (auto& v : voices_) Mix_Volume(v.channel, mute ? 0 : MIX_MAX_VOLUME);
}

}  // namespace engine
