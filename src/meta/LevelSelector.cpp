/*
 * Shows one world's levels page by page and starts the level or bonus level that is tapped.
 * Refresh reads the chosen world from the settings, works out its page range and tile pictures,
 * and has Draw and DrawBonus paint the tiles. NextPage and PrePage move within that range and
 * redraw. LoadLevel and LoadBonus check hearts first and the lock second, store the choice, and
 * hand over to MenuController. The drawing and paging methods rely on the world, pages and
 * pictures that Refresh has set, so it has to run before them.
 */
#include "meta/LevelSelector.h"

#include <algorithm>

#include "meta/DataController.h"
#include "meta/HeartsManager.h"
#include "meta/MenuBuild.h"
#include "meta/MenuController.h"
#include "meta/TextCase.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "play/Utils.h"

namespace {

// Worlds count from 1 and table entries from 0, so world 1 is entry 0. World 0, a world past the
// table's end or an absent store gives nullptr, which the two callers turn into empty text.
const DataWorlds::Info* worldInfo(int world) {
    DataController* data = DataController::Instance();
    if (!data || world < 1 || world > static_cast<int>(data->dataWorlds.infos.size())) return nullptr;
    return &data->dataWorlds.infos[static_cast<std::size_t>(world - 1)];
}

}  // namespace

std::string LevelSelector::worldName(int world) {
    const DataWorlds::Info* info = worldInfo(world);
    return info ? toUpperUtf8(info->name.GetString()) : std::string();
}

std::string LevelSelector::worldDescription(int world) {
    const DataWorlds::Info* info = worldInfo(world);
    return info ? info->des.GetString() : std::string();
}

// Tiles are taken in child order, so the first child shows the page's first level. Children past
// the twelfth are ignored, and slots left null are skipped by Draw.
void LevelSelector::Start() {
    if (holder) {
        std::size_t i = 0;
        for (engine::GameObject* child : holder->children())
            if (i < levelItemLst.size()) levelItemLst[i++] = child;
    }
    Refresh();
}

// The grid is drawn afresh each time its panel comes up.
void LevelSelector::Update() {
    bool shown = panel && panel->activeInHierarchy();
    // Only the step from hidden to shown redraws. Refreshing on every frame would put the page
    // back and undo NextPage and PrePage.
    if (shown && !wasShown_) Refresh();
    wasShown_ = shown;
}

void LevelSelector::Refresh() {
    // A stored world outside 1 to 4 is pulled into range, because the page range and the picture
    // paths below are built from it.
    worldSelected = std::clamp(engine().settings().GetInt(Utils::Keys::worldSelected, 1), 1, 4);
    // World 2 covers pages 3 to 5: 2 * 3 - 1 = 5 and (2 - 1) * 3 = 3.
    MaxPageWorld = worldSelected * kPagesPerWorld - 1;
    minPageWorld = (worldSelected - 1) * kPagesPerWorld;
    // The page of the newest unlocked level, kept inside the world shown.
    int newest = Utils::getLevelAchived();
    // With level 40 newest, (40 - 1) / 12 is page 3. World 2 opens there, world 1 on its last page
    // 2, and world 3 on its first page 6.
    currentPage = std::clamp((newest - 1) / kPerPage, minPageWorld, MaxPageWorld);
    auxPage = currentPage;
    std::string w = std::to_string(worldSelected);
    unlockLevel = "Images/Menu/worldsMenu/base_abierto_" + w;
    lockLevel = "Images/Menu/worldsMenu/base_cerrado_" + w;
    if (baseDescrip) baseDescrip->spritePath = "Images/Menu/worldsMenu/base_" + w;
    if (baseTitle) baseTitle->spritePath = "Images/Menu/worldsMenu/info_mundo_" + w;
    if (background) background->spritePath = "Images/InGame/Background/fondo_" + w;
    if (titleText) titleText->text = worldName(worldSelected);
    if (pageText) pageText->text = worldDescription(worldSelected);
    if (bonusPanel) bonusPanel->setActive(false);
    Draw();
    DrawBonus();
}

void LevelSelector::Draw() {
    int achieved = Utils::getLevelAchived();
    for (int i = 0; i < kPerPage; ++i) {
        engine::GameObject* item = levelItemLst[i];
        if (!item) continue;
        // Page 4 starts at level 4 * 12 + 0 + 1 = 49.
        int n = currentPage * kPerPage + i + 1;
        bool locked = achieved < n;
        // The parts of a tile are found by name, so these strings must match the names the scene
        // builder gives; a child with another name is left as it is.
        for (engine::GameObject* child : item->children()) {
            if (child->name == "LevelText")
                if (auto* t = child->GetComponent<engine::Text>()) {
                    t->text = std::to_string(n);
                    t->color = locked ? engine::Color{0.85f, 0.85f, 0.85f, 0.55f} : engine::Color::white();
                }
            if (child->name == "Panel")
                if (auto* img = child->GetComponent<engine::Image>()) img->spritePath = locked ? lockLevel : unlockLevel;
        }
    }
    // The label counts within the world: page 4 of world 2 reads 4 - 3 + 1, so "2/3".
    if (pageNumber)
        pageNumber->text = std::to_string(currentPage - minPageWorld + 1) + "/" + std::to_string(kPagesPerWorld);
}

void LevelSelector::NextPage() {
    if (currentPage >= MaxPageWorld) return;
    auxPage = ++currentPage;
    Draw();
}

void LevelSelector::PrePage() {
    if (currentPage <= minPageWorld) return;
    auxPage = --currentPage;
    Draw();
}

// Hearts are tested before the lock, so with none left even a locked level opens the hearts panel.
void LevelSelector::LoadLevel(int _level) {
    if (Utils::state().currentHearts <= 0) {
        menu::playClick();
        if (HeartsManager::Instance()) HeartsManager::Instance()->openPanelCorazones();
        return;
    }
    // The third button on page 3 is level 3 + 3 * 12 = 39, passed to setLevel as 38.
    int n = _level + currentPage * kPerPage;
    if (Utils::getLevelAchived() < n) {  // locked: only the click answers
        menu::playClick();
        return;
    }
    // A number past the levels the game holds plays an unlocked one instead (setLevel wraps).
    {
        // The batch ends at the closing brace, before the scene change below.
        Utils::Batch together;
        Utils::setLevel(n - 1);
        engine().settings().SetInt(Utils::Keys::comesFromGame, 1);
        engine().settings().Save();
    }
    if (MenuController::Instance()) MenuController::Instance()->LoadScenePlay();
}

void LevelSelector::ShowBonus() {
    DrawBonus();
    if (bonusPanel) bonusPanel->setActive(true);
}

void LevelSelector::DrawBonus() {
    for (int place = 1; place <= BonusLevels::kPerWorld; ++place) {
        engine::GameObject* item = bonusItems[static_cast<std::size_t>(place - 1)];
        if (!item) continue;
        // The place within the world becomes a bonus number here; the lock and the passed mark are
        // both looked up by that number.
        int bonus = BonusLevels::ofWorld(worldSelected, place);
        bool locked = !BonusLevels::unlocked(bonus);
        for (engine::GameObject* child : item->children()) {
            if (child->name == "Panel")
                if (auto* img = child->GetComponent<engine::Image>()) img->spritePath = locked ? lockLevel : unlockLevel;
            if (child->name == "LevelText")
                if (auto* t = child->GetComponent<engine::Text>()) {
                    t->text = "B" + std::to_string(place);
                    t->color = locked ? engine::Color{0.85f, 0.85f, 0.85f, 0.55f} : engine::Color::white();
                }
            if (child->name == "Passed") child->setActive(BonusLevels::passed(engine(), bonus));
        }
    }
}

void LevelSelector::LoadBonus(int place) {
    if (Utils::state().currentHearts <= 0) {
        menu::playClick();
        if (HeartsManager::Instance()) HeartsManager::Instance()->openPanelCorazones();
        return;
    }
    int bonus = BonusLevels::ofWorld(worldSelected, place);
    if (!BonusLevels::unlocked(bonus)) {
        menu::playClick();
        return;
    }
    // The choice is stored and the settings are saved before the scene change is asked for.
    BonusLevels::state().selected = bonus;
    // Back from the bonus scene the menu opens on this world's grid.
    engine().settings().SetInt(Utils::Keys::worldSelected, worldSelected);
    engine().settings().SetInt(Utils::Keys::comesFromGame, 1);
    engine().settings().Save();
    if (MenuController* m = MenuController::Instance()) {
        // Set before LoadScenePlay is called, so that the bonus scene is already named at that
        // point.
        m->sceneToPlay = "BonusLevel";
        m->LoadScenePlay();
    }
}
