#pragma once
#include "platform/Component.h"

// The label on its object shows the heart count, and follows it the frame after it changes.
class ShowHearts : public engine::Component {
public:
    int hearts = 0;  // the count last shown

    void Start() override;
    void Update() override;

private:
    void show();
};
