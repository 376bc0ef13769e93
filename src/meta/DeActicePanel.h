#pragma once
#include "platform/Component.h"

// Hides the object it is on: bound to a panel's close control or an animation's last event.
class DeActicePanel : public engine::Component {
public:
    void Hide();
};
