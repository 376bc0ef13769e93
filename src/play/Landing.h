#pragma once

// A pickup that falls into place (a gem, a coin, a chest): it has landed once it touched ground.
// The force-driven hero walks to a goal only after it has landed.
class Landing {
public:
    virtual ~Landing() = default;
    bool isGround = false;
};
