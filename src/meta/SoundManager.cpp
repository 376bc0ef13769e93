/*
 * Finds clips by name and plays them on two channels, effects and music. Each play reads the
 * matching setting again and sets the channel's mute flag, while CheckSound and CheckBGMusic bring
 * a changed setting to what already plays. Awake claims the single place before it offers the
 * service, and OnDestroy gives back only what was claimed.
 */
#include "meta/SoundManager.h"

#include "platform/Audio.h"
#include "platform/ComponentRegistry.h"
#include "platform/Device.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "play/Singletons.h"
#include "play/Utils.h"

void SoundManager::Awake() {
    // A copy that loses the claim leaves before claimed_ is set, so its OnDestroy withdraws
    // nothing.
    if (!play::claimLongLived(*this)) return;
    claimed_ = true;
    engine().services().provide<GameSounds>(*this);
    CheckSound();
    CheckBGMusic();
}

void SoundManager::OnDestroy() {
    if (!claimed_) return;
    engine().services().withdraw<GameSounds>(*this);
    engine().services().withdraw(*this);
}

std::shared_ptr<engine::AudioClip> SoundManager::clip(const std::string& name) {
    return engine().audio().clip("sounds/" + name);
}

void SoundManager::PlaySound(const std::string& name) {
    auto& effects = engine().audio().effects();
    if (!Utils::state().isSoundOn) {
        effects.mute = true;
        engine().trace().event("sound_skipped", {{"clip", name}});
        return;
    }
    effects.mute = false;
    auto c = clip(name);
    if (!c) return;
    effects.PlayOneShot(c);
    if (name == acWin || name == acLose) {
        engine().audio().music().Pause();
        // Stops a wait still running from an earlier jingle, so that two of them don't both resume
        // the music.
        StopCoroutine("resumeMusicAfterJingle");
        StartCoroutine(resumeMusicAfterJingle(), "resumeMusicAfterJingle");
    }
    if (name == acLose) Vibrate();
}

engine::Coroutine SoundManager::resumeMusicAfterJingle() {
    auto& audio = engine().audio();
    // Watches the whole effects channel, so another effect played over the jingle lengthens the
    // pause.
    co_await engine::WaitWhile([&audio] { return audio.effects().isPlaying(); });
    audio.music().Resume();
}

// Counts the files <name>_0, <name>_1 and so on up to the first one missing: with _0, _1 and _3
// present the answer is 2. The count is kept, even when 0, so the files are looked up once per
// name.
int SoundManager::clipCount(const std::string& clipArray) const {
    if (auto it = arrayCounts_.find(clipArray); it != arrayCounts_.end()) return it->second;
    int n = 0;
    while (engine().resources().find("sounds/" + clipArray + "_" + std::to_string(n), {".wav", ".ogg"})) ++n;
    arrayCounts_[clipArray] = n;
    return n;
}

// Goes round the clips of each array separately: with three clips it returns 0, 1, 2, 0. An array
// without clips gives 0, which also avoids dividing by zero.
int SoundManager::nextIndex(const std::string& clipArray) {
    int n = clipCount(clipArray);
    if (n <= 0) return 0;
    int& next = nextIndex_[clipArray];
    int index = next % n;
    next = (index + 1) % n;
    return index;
}

void SoundManager::Vibrate() {
    if (!Utils::state().isVibrateOn) return;
    engine().device().vibrate(kRumbleMs);
}

const char* SoundManager::musicOfWorld(int world) {
    switch (world) {
        case 2: return acGamePlayMusic2;
        case 3: return acGamePlayMusic3;
        case 4: return acGamePlayMusic4;
        default: return acGamePlayMusic;
    }
}

// While music is off this returns before choosing a clip; CheckBGMusic can later lift the mute but
// starts nothing.
void SoundManager::PlayBackgroundMusic() {
    auto& music = engine().audio().music();
    if (!Utils::state().isMusicOn) {
        music.mute = true;
        engine().trace().event("music_skipped", {{"scene", engine().activeScene()}});
        return;
    }
    music.mute = false;
    const char* name = engine().activeScene() == "MainMenu"
                           ? acMainMenuMusic
                           : musicOfWorld(engine().settings().GetInt(Utils::Keys::worldSelected, 1));
    music.setClip(clip(name));
    music.Play(true);
}

void SoundManager::CheckSound() { engine().audio().effects().mute = !Utils::state().isSoundOn; }

void SoundManager::CheckBGMusic() { engine().audio().music().mute = !Utils::state().isMusicOn; }

void SoundManager::Register(engine::ComponentRegistry& r) { r.add<SoundManager>("SoundManager"); }
