#pragma once

namespace engine {

class Engine;
class Input;

// The screen-space canvases (placeholder: filled in by the UI work).
class UISystem {
public:
    explicit UISystem(Engine& engine);
    ~UISystem();
    void processPointer(Input& input);  // before Update: button presses and scrolling
private:
    Engine& engine_;
};

}  // namespace engine
