#pragma once
#include <optional>

namespace engine {
class Engine;
}

// A countdown's start kept in the store under a key, as a stored moment (Utils::MomentToStored),
// measured against the engine's wall clock.
class HeartClock {
public:
    HeartClock(engine::Engine& engine, const char* key);

    bool stamped() const { return stamp_.has_value(); }  // a readable moment is stored
    // Seconds from the stamp to now; negative when the clock was set back behind it. A missing
    // stamp, or one that cannot be read, is the earliest moment.
    double elapsed() const;
    void stampNow() { stampSecondsAgo(0.0); }
    void stampSecondsAgo(double seconds);

private:
    engine::Engine& engine_;
    const char* key_;
    std::optional<double> stamp_;  // seconds since 1970
};
