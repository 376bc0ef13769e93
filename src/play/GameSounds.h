#pragma once
#include <string>

#include "platform/Engine.h"

// What the level pieces ask of the sound player: a clip by its name ("acCutRope"), one entry of a
// clip array ("acCoinApear", 2 is the clip "acCoinApear_2"), and a short rumble. The player lives in
// a layer above the pieces and provides itself here; with none, nothing is heard.
class GameSounds {
public:
    virtual ~GameSounds() = default;
    virtual void PlaySound(const std::string& clip) = 0;
    void PlaySound(const std::string& clipArray, int index) { PlaySound(clipArray + "_" + std::to_string(index)); }
    // The number of clips of an array, so a caller can choose one.
    virtual int clipCount(const std::string& clipArray) const = 0;
    virtual void Vibrate() = 0;

    static GameSounds* Instance() { return engine::service<GameSounds>(); }
};
