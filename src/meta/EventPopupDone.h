#pragma once
#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

// Receives the events of the animation on its object (the loading overlay, the coin fly,
// popups) and turns each into its action.
class EventPopupDone : public engine::Component {
public:
    void Start() override;

    void EventDone();            // the menu's loading panel comes up
    void EventLoadScene();       // loads the play scene
    void EventDisableLoading();  // hides this object; the level starts playing
    void EventCoinFly();         // one coin of the win panel's coin fly has arrived
    void EventClosePopUp();      // hides this object

    static void Register(engine::ComponentRegistry& r);
};
