#pragma once
#include <cstdint>

namespace engine {

// The engine's clock of game time. Every component reads time from here.
struct Time {
    double time = 0.0;             // game seconds since start (scaled)
    double unscaledTime = 0.0;     // seconds since start, ignoring timeScale
    float deltaTime = 0.f;         // game seconds of this frame (inside a physics step: fixedDeltaTime)
    float unscaledDeltaTime = 0.f;
    float fixedDeltaTime = 0.02f;  // the physics step
    double fixedTime = 0.0;        // game time of the last physics step
    float timeScale = 1.f;         // 0 pauses game time and physics
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
