/*
 * Writes the heart count into its object's label; Update compares the shared count with the last
 * one shown and skips the rewrite when equal.
 */
#include "meta/ShowHearts.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Text.h"
#include "play/Utils.h"

void ShowHearts::Start() {
    hearts = Utils::state().currentHearts;
    show();
}

void ShowHearts::Update() {
    if (Utils::state().currentHearts == hearts) return;
    hearts = Utils::state().currentHearts;
    show();
}

void ShowHearts::show() {
    if (auto* label = GetComponent<engine::Text>()) label->text = std::to_string(hearts);
}
