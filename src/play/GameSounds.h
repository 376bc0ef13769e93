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
    // The number of clips of an array.
    virtual int clipCount(const std::string& clipArray) const = 0;
    // The array's entry for the next thing that makes such a sound: each in turn. Not a draw of the
    // level's generator, so that whether sound plays never changes how a level falls out.
    virtual int nextIndex(const std::string& clipArray) = 0;
    virtual void Vibrate() = 0;

    static GameSounds* Instance() { return engine::service<GameSounds>(); }
};
