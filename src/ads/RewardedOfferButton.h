#pragma once
#include "platform/Component.h"
#include "platform/ObjectHandle.h"

// Shows a button that offers a rewarded video while the screen offers it and a video is loaded,
// and hides it otherwise (no ad controller, none loaded, or one playing). It sits on an object
// that stays active while the button may show, such as the panel that holds it.
class RewardedOfferButton : public engine::Component {
public:
    engine::ObjectHandle button;
    bool offered = false;  // the screen's own condition: the win panel offers the triple reward

    void Update() override;
    bool showing() const;
};
