#include "platform/Audio.h"

#include <dlfcn.h>
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

namespace engine {

Audio::Audio(Engine& engine, bool device)
    : engine_(engine),
      device_(device && openDevice(engine)),
      effects_(engine, device_),
      music_(engine, device_) {}

namespace {

void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

// ALSA's library writes lines of its own for every device it fails to open, on top of the one
// line the failure gets below. It is loaded here, before SDL loads it, to be silenced. It stays
// loaded for the rest of the process: it keeps its parsed configuration in its own globals.
void silenceAlsa() {
    static void* const alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsa);
}

}  // namespace

bool Audio::openDevice(Engine& engine) {
    silenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine.log().error(std::string("no audio, playing silently: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine.log().error(std::string("no audio, playing silently: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(SoundEffectPlayer::kFirstChannel + SoundEffectPlayer::kVoices);
    Mix_ReserveChannels(SoundEffectPlayer::kFirstChannel);  // the music's channel is never picked for effects
    Mix_GroupChannels(SoundEffectPlayer::kFirstChannel,
                      SoundEffectPlayer::kFirstChannel + SoundEffectPlayer::kVoices - 1, SoundEffectPlayer::kGroup);
    return true;
}

Audio::~Audio() {
    if (!device_) return;
    Mix_HaltChannel(-1);
    // Clips may outlive the mixer in someone's hands; their samples may not.
    for (auto& [path, c] : clips_)
        if (c) c->releaseChunk();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::update() {
    effects_.update();
    music_.update();
}

std::shared_ptr<AudioClip> Audio::clip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    std::shared_ptr<AudioClip> loaded;
    if (auto file = engine_.resources().find(path, {".wav", ".ogg"}))
        loaded = AudioClip::load(path, *file, device_, engine_.log());
    else
        engine_.resources().reportMissing(path, "sound");
    clips_.emplace(path, loaded);
    return loaded;
}

// Sounds are played from code; there is nothing to author yet.
void registerAudioComponents(ComponentRegistry&) {}

}  // namespace engine
