/*
 * Draws the world map from one number, the level achieved, and stores what the player chooses to
 * play. Awake sets pictures and names through picturesFor, and SelectWorldToPlay applies the same
 * threshold to taps. Both ways into play save arcadeMode before any check can turn the player
 * back.
 */
#include "meta/WorldSelector.h"

#include <algorithm>

#include "meta/HeartsManager.h"
#include "meta/LevelSelector.h"
#include "platform/Text.h"
#include "meta/MenuController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SettingsStore.h"
#include "play/Utils.h"

WorldSelector::Pictures WorldSelector::picturesFor(int achieved) {
    // Levels count from 0 and k is the number of worlds passed. With 36 levels a world, achieved
    // 34 gives k = 0, and 35 gives k = 1: world 1 is on, world 2 open, title and path 2. At 143 k
    // is 4, so the title stays at 4 while the path reaches its fifth picture.
    int k = (achieved + 1) / Utils::LEVELS_PER_WORLD;
    auto name = [](const std::string& stem, int n) { return std::string(kFolder) + stem + std::to_string(n); };
    Pictures p;
    p.title = name("info_mundo_", std::min(k + 1, 4));
    p.path = name("camino_mask", std::min(k + 1, 5));
    for (int w = 1; w <= 4; ++w) {
        if (w <= k) p.worlds[w - 1] = name("mundo_on_", w);
        else if (w == k + 1) p.worlds[w - 1] = name("mundo_open_", w);
    }
    return p;
}

void WorldSelector::Awake() {
    auto& store = engine().settings();
    // The flag is good for one visit: it is cleared and saved here, or the levels panel would open
    // at the next start of the menu too.
    if (store.GetInt(Utils::Keys::comesFromGame, 0) == 1) {
        if (panelLevels) panelLevels->setActive(true);
        store.SetInt(Utils::Keys::comesFromGame, 0);
        store.Save();
    }
    Pictures p = picturesFor(Utils::getLevelAchived());
    if (titleImage) titleImage->spritePath = p.title;
    // Must match the title number in picturesFor, or the name would disagree with the picture
    // behind it.
    int playing = std::min(4, (Utils::getLevelAchived() + 1) / Utils::LEVELS_PER_WORLD + 1);
    if (titleText) titleText->text = LevelSelector::worldName(playing);
    for (int w = 0; w < 4; ++w)
        if (worldNames[w]) worldNames[w]->text = LevelSelector::worldName(w + 1);
    if (maskPath) maskPath->spritePath = p.path;
    for (int w = 0; w < 4; ++w)
        if (worlds[w] && !p.worlds[w].empty()) worlds[w]->spritePath = p.worlds[w];
}

void WorldSelector::SelectWorldToPlay(int world) {
    auto& store = engine().settings();
    store.SetInt(Utils::Keys::arcadeMode, 0);
    store.Save();
    // A world opens exactly when the map shows it open or passed (picturesFor), so no open-looking
    // world refuses a tap.
    if (world < 1 || world > 4 || (world - 1) * Utils::LEVELS_PER_WORLD > Utils::getLevelAchived() + 1) {
        engine().trace().event("world_locked", {{"world", world}});
        return;
    }
    store.SetInt(Utils::Keys::worldSelected, world);
    store.Save();
    if (panelLevels) panelLevels->setActive(true);
}

void WorldSelector::playArcadeMode() {
    auto& store = engine().settings();
    store.SetInt(Utils::Keys::arcadeMode, 1);
    store.Save();
    // Checked before a level is drawn, so a player without hearts keeps the saved level.
    if (Utils::state().currentHearts <= 0) {
        if (HeartsManager::Instance()) HeartsManager::Instance()->openPanelCorazones();
        return;
    }
    {
        // The inner block ends the batch before the play scene is loaded.
        Utils::Batch together;
        Utils::setLevel(engine().random().Range(0, Utils::getLevelAchived()));
        Utils::SaveLevel();
    }
    if (MenuController::Instance()) MenuController::Instance()->LoadScenePlay();
}
