#include "meta/LevelSelector.h"

#include <algorithm>

#include "meta/HeartsManager.h"
#include "meta/MenuController.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "play/Utils.h"

namespace {

struct WorldTexts {
    const char* nameEn;
    const char* nameEs;
    const char* descriptionEn;
    const char* descriptionEs;
};

constexpr WorldTexts kWorlds[4] = {
    {"MOSSY DUNGEON", "MAZMORRA MUSGOSA", "Pull the pins and guide the water through the old stone halls.",
     "Quita los pasadores y guía el agua por las viejas salas de piedra."},
    {"DESERT TEMPLE", "TEMPLO DEL DESIERTO", "Sand, traps and treasure under the burning sun.",
     "Arena, trampas y tesoros bajo el sol abrasador."},
    {"ICE CAVERN", "CAVERNA DE HIELO", "Slippery caves where the water freezes and the gems shine.",
     "Cuevas resbaladizas donde el agua se hiela y brillan las gemas."},
    {"VOLCANO", "VOLCÁN", "Lava everywhere: turn it to stone before it reaches the hero.",
     "Lava por todas partes: conviértela en piedra antes de que llegue al héroe."},
};

const WorldTexts& texts(int world) { return kWorlds[std::clamp(world, 1, 4) - 1]; }

}  // namespace

std::string LevelSelector::worldName(int world, const std::string& lang) {
    return lang == "es" ? texts(world).nameEs : texts(world).nameEn;
}

std::string LevelSelector::worldDescription(int world, const std::string& lang) {
    return lang == "es" ? texts(world).descriptionEs : texts(world).descriptionEn;
}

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
    if (shown && !wasShown_) Refresh();
    wasShown_ = shown;
}

void LevelSelector::Refresh() {
    worldSelected = std::clamp(engine().settings().GetInt(Utils::Keys::worldSelected, 1), 1, 4);
    MaxPageWorld = worldSelected * kPagesPerWorld - 1;
    minPageWorld = (worldSelected - 1) * kPagesPerWorld;
    // The page of the newest unlocked level, kept inside the world shown.
    int newest = Utils::getLevelAchived();
    currentPage = std::clamp((newest - 1) / kPerPage, minPageWorld, MaxPageWorld);
    auxPage = currentPage;
    std::string w = std::to_string(worldSelected);
    unlockLevel = "Images/Menu/worldsMenu/base_abierto_" + w;
    lockLevel = "Images/Menu/worldsMenu/base_cerrado_" + w;
    if (baseDescrip) baseDescrip->spritePath = "Images/Menu/worldsMenu/base_" + w;
    if (baseTitle) baseTitle->spritePath = "Images/Menu/worldsMenu/info_mundo_" + w;
    if (background) background->spritePath = "Images/InGame/Background/fondo_" + w;
    const std::string& lang = engine().device().language();
    if (titleText) titleText->text = worldName(worldSelected, lang);
    if (pageText) pageText->text = worldDescription(worldSelected, lang);
    Draw();
}

void LevelSelector::Draw() {
    int achieved = Utils::getLevelAchived();
    for (int i = 0; i < kPerPage; ++i) {
        engine::GameObject* item = levelItemLst[i];
        if (!item) continue;
        int n = currentPage * kPerPage + i + 1;
        bool locked = achieved < n;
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

void LevelSelector::LoadLevel(int _level) {
    if (Utils::state().currentHearts <= 0) {
        if (HeartsManager::Instance()) HeartsManager::Instance()->openPanelCorazones();
        return;
    }
    int n = _level + currentPage * kPerPage;
    if (Utils::getLevelAchived() < n) return;  // locked
    // A number past the levels the game holds plays an unlocked one instead (setLevel wraps).
    {
        Utils::Batch together;
        Utils::setLevel(n - 1);
        engine().settings().SetInt(Utils::Keys::comesFromGame, 1);
        engine().settings().Save();
    }
    if (MenuController::Instance()) MenuController::Instance()->LoadScenePlay();
}
