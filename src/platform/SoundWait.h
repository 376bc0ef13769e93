#pragma once
#include <memory>

#include "platform/Audio.h"
#include "platform/Coroutine.h"

namespace engine {

// co_await WaitWhileSoundPlays(audio, clip): resumes on the first frame where the clip sounds
// neither as an effect nor as the music. A null clip resumes on the next frame.
inline detail::WaitAwaiter WaitWhileSoundPlays(Audio& audio, std::shared_ptr<AudioClip> clip) {
    return WaitWhile([&audio, clip = std::move(clip)] {
        if (!clip) return false;
        return audio.effects().isPlaying(clip) || (audio.music().clip() == clip && audio.music().isPlaying());
    });
}

}  // namespace engine
