#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Engine.h"
#include "play/GameSounds.h"

namespace engine {
class AudioClip;
class ComponentRegistry;
}

// Plays the game's sound effects and its background music through the engine's audio, for the
// whole run: the first one made keeps its place, a later copy removes itself. Muting follows the
// sound and music settings at once. Clips are the files "sounds/<clip name>" of the assets.
class SoundManager : public engine::Component, public GameSounds {
public:
    static SoundManager* Instance() { return engine::service<SoundManager>(); }

    // Music
    static constexpr const char* acMainMenuMusic = "acMainMenuMusic";
    static constexpr const char* acGamePlayMusic = "acGamePlayMusic";
    static constexpr const char* acGamePlayMusic2 = "acGamePlayMusic2";
    static constexpr const char* acGamePlayMusic3 = "acGamePlayMusic3";
    static constexpr const char* acGamePlayMusic4 = "acGamePlayMusic4";
    // Buttons and the end of a level
    static constexpr const char* acClick = "acClick";
    static constexpr const char* btnStart = "btnStart";
    static constexpr const char* acWin = "acWin";
    static constexpr const char* acLose = "acLose";
    static constexpr const char* acBtnCambioRopa = "acBtnCambioRopa";
    static constexpr const char* acBtnCategoriaRopa = "acBtnCategoriaRopa";
    // How long the rumble of a lost level lasts.
    static constexpr int kRumbleMs = 180;

    void Awake() override;
    void OnDestroy() override;

    using GameSounds::PlaySound;
    // Once over whatever plays; nothing while sound is off. The win and lose jingles pause the
    // music until the effects have been heard out.
    void PlaySound(const std::string& clip) override;
    int clipCount(const std::string& clipArray) const override;
    int nextIndex(const std::string& clipArray) override;
    // A short rumble when vibration is on.
    void Vibrate() override;

    // The music of the scene that plays: the menu's, else the selected world's.
    void PlayBackgroundMusic();
    void CheckSound();    // effects muted exactly while sound is off
    void CheckBGMusic();  // music muted exactly while music is off

    // The clip of a world's play music ("WORLD_SELECTED" 2, 3, 4; anything else is world 1's).
    static const char* musicOfWorld(int world);

    static void Register(engine::ComponentRegistry& r);

private:
    std::shared_ptr<engine::AudioClip> clip(const std::string& name);
    engine::Coroutine resumeMusicAfterJingle();

    bool claimed_ = false;
    mutable std::map<std::string, int> arrayCounts_;
    std::map<std::string, int> nextIndex_;
};
