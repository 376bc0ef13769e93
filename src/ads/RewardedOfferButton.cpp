/*
 * Polls the offer and the loaded video on every update, and calls setActive only when the button's
 * state has to change.
 */
#include "ads/RewardedOfferButton.h"

#include "ads/ControladorIncentivado.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void RewardedOfferButton::Update() {
    engine::GameObject* b = engine().resolve(button);
    if (!b) return;
    bool on = offered && ControladorIncentivado::hayIncentivado();
    if (b->activeSelf() != on) b->setActive(on);
}

bool RewardedOfferButton::showing() const {
    engine::GameObject* b = engine().resolve(button);
    return b && b->activeSelf();
}
