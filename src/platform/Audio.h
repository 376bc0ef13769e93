#pragma once

namespace engine {

class Engine;

// Sound effects and music over SDL2_mixer (placeholder: filled in by the audio work).
class Audio {
public:
    Audio(Engine& engine, bool device);
    ~Audio();
    void update();  // every frame
private:
    Engine& engine_;
};

}  // namespace engine
