#pragma once
#include <string>

#include "platform/Component.h"

// A development aid: the space key (or TakeAShot, which it then clears) saves the screen at twice
// its resolution as "shot_<seconds since start>.png" in the data folder.
class screenshot : public engine::Component {
public:
    bool TakeAShot = false;

    void Update() override;
    // The file a shot taken now is written to.
    std::string shotPath() const;
};
