#pragma once
#include <string>

namespace engine {

class Engine;
class Input;

// Draws the scene through SDL2's renderer (placeholder: filled in by the rendering work).
class Renderer {
public:
    static constexpr int kWidth = 720, kHeight = 1280;  // the portrait logical resolution
    Renderer(Engine& engine, bool window);
    ~Renderer();
    bool pumpEvents(Input& input);  // window and pointer events; false once the window is closed
    void updateVisibility();        // every frame: drives the seen-by-no-camera calls
    void render();                  // draws and presents a frame (window only)
    bool screenshot(const std::string& pngPath);
private:
    Engine& engine_;
};

}  // namespace engine
