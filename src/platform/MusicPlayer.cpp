/*
 * Runs a stopped, playing or paused state beside one mixer channel. With a device the mixer tells
 * when a clip has ended; without one, game time since start_ does. A clip must be set before Play,
 * and update() notices the end.
 */
#include "platform/MusicPlayer.h"

#include <SDL_mixer.h>

#include "platform/AudioClip.h"
#include "platform/Engine.h"

namespace engine {

namespace {
constexpr double kEps = 1e-9;
}

MusicPlayer::MusicPlayer(Engine& engine, bool device) : engine_(engine), device_(device) {}

double MusicPlayer::now() const { return engine_.time().time; }

void MusicPlayer::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    // Halts the channel before the old clip is let go, as the mixer may still be reading its
    // chunk.
    Stop();
    clip_ = std::move(clip);
}

void MusicPlayer::Play(bool loop) {
    if (!clip_) return;
    Stop();
    loop_ = loop;
    start_ = now();
    if (device_) {
        // Set before starting, so muted music is not heard until the next update.
        Mix_Volume(kChannel, mute ? 0 : MIX_MAX_VOLUME);
        if (Mix_PlayChannel(kChannel, clip_->chunk(), loop ? -1 : 0) < 0) {
            engine_.log().error("cannot play music \"" + clip_->path() + "\": " + Mix_GetError());
            return;
        }
    }
    state_ = State::Playing;
    engine_.trace().event("sound", {{"clip", clip_->path()}, {"player", "music"}, {"muted", mute}});
}

void MusicPlayer::Stop() {
    if (state_ != State::Stopped && device_) Mix_HaltChannel(kChannel);
    state_ = State::Stopped;
}

void MusicPlayer::Pause() {
    if (!isPlaying()) return;
    if (device_) Mix_Pause(kChannel);
    pausedAt_ = now();
    state_ = State::Paused;
}

void MusicPlayer::Resume() {
    if (state_ != State::Paused) return;
    if (device_) Mix_Resume(kChannel);
    // Leaves the pause out of the elapsed time: started at 10, paused at 12, resumed at 15 gives
    // 13, so a 5 second clip ends at 18.
    start_ += now() - pausedAt_;
    state_ = State::Playing;
}

bool MusicPlayer::isPlaying() const {
    if (state_ != State::Playing) return false;
    if (device_) return Mix_Playing(kChannel) != 0;
    // The margin keeps rounding in the summed times from holding a finished clip for another
    // frame.
    return loop_ || now() + kEps < start_ + clip_->length();
}

void MusicPlayer::update() {
    if (state_ == State::Playing && !isPlaying()) state_ = State::Stopped;
    if (device_) Mix_Volume(kChannel, mute ? 0 : MIX_MAX_VOLUME);
}

}  // namespace engine
