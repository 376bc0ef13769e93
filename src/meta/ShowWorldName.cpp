/*
 * Fills the label with a world's name, taking a positive `world` as given and otherwise working it
 * out from the current level.
 */
#include "meta/ShowWorldName.h"

#include "meta/LevelSelector.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "play/Utils.h"

void ShowWorldName::Show() {
    if (auto* label = GetComponent<engine::Text>())
        label->text = LevelSelector::worldName(world > 0 ? world : Utils::WorldOf(Utils::state().LEVEL_INDEX));
}
