#pragma once
#include "platform/Component.h"

// The label on its object shows the coin balance, and follows it the frame after it changes.
class ShowCoins : public engine::Component {
public:
    int coins = 0;  // the count last shown

    void Start() override;
    void Update() override;

private:
    void show();
};
