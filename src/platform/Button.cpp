// Hand-written: SDL2 has no widgets, so buttons are our own.
#include "platform/Button.h"

#include <exception>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UISystem.h"

namespace engine {

// Runs the handlers whatever interactable says; a caller that cares must check it first.
void Button::Click() {
    auto handlers = onClick.listeners();  // a handler may add or remove others
    for (auto& h : handlers) {
        // Calling an empty std::function would throw, and be logged as a failed handler.
        if (!h) continue;
        // The try is inside the loop, so one failing handler does not stop those after it.
        try {
            h();
        } catch (const std::exception& e) {
            engine().log().error("button \"" + gameObject().name + "\" click handler failed: " + e.what());
        } catch (...) {
            engine().log().error("button \"" + gameObject().name + "\" click handler failed");
        }
    }
}

// The press is held by the UI system as one button, so two buttons of the same UI cannot both read
// as pressed.
bool Button::pressed() const { return engine().ui().pressedButton() == this; }

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return pressed() && engine().ui().pointerInside(gameObject()) ? pressedColor : normalColor;
}

void Button::OnDisable() { engine().ui().forget(*this); }

void Button::registerType(ComponentRegistry& r) {
    r.add<Button>("Button")
        .field("interactable", &Button::interactable)
        .field("normalColor", &Button::normalColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
}

}  // namespace engine
