/*
 * Copies the coin balance into the label on its object, polling it in Update and rebuilding the
 * text only when it has changed.
 */
#include "meta/ShowCoins.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "play/Utils.h"

void ShowCoins::Start() {
    coins = Utils::state().currentCoin;
    show();
}

void ShowCoins::Update() {
    if (Utils::state().currentCoin == coins) return;
    coins = Utils::state().currentCoin;
    show();
}

void ShowCoins::show() {
    if (auto* label = GetComponent<engine::Text>()) label->text = std::to_string(coins);
}
