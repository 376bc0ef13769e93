#pragma once
#include "platform/Component.h"

// The label on its object shows the name of the world of the level being played, from the worlds
// table in the device's language, when it first runs (the play scene's title plaque).
class ShowWorldName : public engine::Component {
public:
    int world = 0;  // the world to name; 0: the world of the level being played
    void Start() override { Show(); }
    void Show();
};
