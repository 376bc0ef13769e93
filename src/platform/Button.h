#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {

class ComponentRegistry;

// The handlers of a UI event, called in the order they were added.
class UIEvent {
public:
    void AddListener(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t listenerCount() const { return handlers_.size(); }
    const std::vector<std::function<void()>>& listeners() const { return handlers_; }

private:
    std::vector<std::function<void()>> handlers_;
};

// Clicked when the primary pointer goes down and comes up again inside the button's rectangle,
// with the button (or a child of it) the topmost pointer target where it went down. The Image
// on the same object shows the pressed and disabled tints.
class Button : public Component {
public:
    UIEvent onClick;
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void AddListener(std::function<void()> handler) { onClick.AddListener(std::move(handler)); }
    // Calls the handlers now, as a click would; a handler that throws is reported and skipped.
    void Click();
    bool pressed() const;
    Color tint() const;  // multiplied into the Image's colour

    void OnDisable() override;

    static void registerType(ComponentRegistry& r);
};

}  // namespace engine
