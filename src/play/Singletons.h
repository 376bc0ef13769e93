#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"

// How the game's class-wide objects sit in the engine's services.
namespace play {

// A scene-bound one (the level session, the level root, the hero): the newest copy is the one
// found, until it goes. `Faces` are the play-layer faces it is also found as (LevelRoot, ...).
template <class... Faces, class T> void claimSceneBound(T& self) {
    self.engine().services().replace(self);
    (self.engine().services().template replace<Faces>(self), ...);
}
template <class... Faces, class T> void releaseSceneBound(T& self) {
    self.engine().services().withdraw(self);
    (self.engine().services().template withdraw<Faces>(self), ...);
}

// A long-lived one (the pools, the stores, the sound player): the first copy lives on through scene
// loads; a copy that a later scene makes destroys itself at once. True for the copy that stays.
template <class T> bool claimLongLived(T& self) {
    if (!self.engine().services().provide(self)) {
        self.engine().Destroy(self.gameObject());
        return false;
    }
    self.engine().DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace play
