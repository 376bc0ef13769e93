/*
 * Gathers what the player can see on the menu, the hearts display and the settings popup into
 * JSON. Each function reads live objects and shared state at the moment of the call and changes
 * nothing. Parts that belong to an object found by search, such as the world map or the level
 * grid, appear only when that object is found, so a reader must expect missing keys. Null pointers
 * inside a found object turn into false or an empty string instead.
 */
#include "meta/MenuReport.h"

#include "meta/HeartsManager.h"
#include "meta/LevelSelector.h"
#include "meta/MenuController.h"
#include "meta/SettingPanel.h"
#include "meta/WorldSelector.h"
#include "meta/newFreeHeart.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SettingsStore.h"
#include "platform/Text.h"
#include "play/Utils.h"

namespace {
// Counts a panel as hidden when its parent is hidden, even if its own switch is on.
bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
std::string textOf(const engine::Text* t) { return t ? t->text : std::string(); }
}  // namespace

nlohmann::json heartsReport(engine::Engine& engine) {
    nlohmann::json j;
    j["count"] = Utils::state().currentHearts;
    HeartsManager* m = HeartsManager::Instance();
    j["panel"] = m && m->panelShown();
    j["panelText"] = m ? textOf(m->textoTiempo) : "";
    j["video"] = m && m->videoButton && m->videoButton->activeInHierarchy();
    j["countdown"] = m && m->timeStartCount;
    // What the top bar's hearts label shows, in the menu and in the play scene alike.
    if (engine::GameObject* label = engine.Find("txtHearts")) j["label"] = textOf(label->GetComponent<engine::Text>());
    // Without a free-heart component in the scene the "free" key is left out altogether.
    if (auto* free = engine.FindObjectOfType<newFreeHeart>()) {
        // The caption's colour is judged by its green part alone: 0.3 reports red, while 0.5 or
        // more does not.
        j["free"] = {{"enabled", free->isenabled},
                     {"caption", textOf(free->changeText)},
                     {"red", free->changeText && free->changeText->color.g < 0.5f},
                     {"picture", free->mainImage ? free->mainImage->spritePath : ""}};
    }
    if (engine::GameObject* badge = engine.FindWithTag(newFreeHeart::kWarningTag)) {
        auto* img = badge->GetComponent<engine::Image>();
        // The badge is switched through its image, so the image's enabled flag is read and not the
        // object's active state.
        j["badge"] = img && img->enabled();
    }
    return j;
}

nlohmann::json menuReport(engine::Engine& engine) {
    MenuController* menu = MenuController::Instance();
    // A null pointer becomes a JSON null, which sets "no menu here" apart from a menu with
    // everything closed.
    if (!menu) return nullptr;
    nlohmann::json j;
    j["curLevel"] = textOf(menu->txtCurLevel);
    j["worldMap"] = shown(menu->LevelPanel);
    j["levelGrid"] = shown(menu->levelGridPanel);
    j["freeHeartPanel"] = shown(menu->freeHeartPanel);
    j["quitPanel"] = shown(menu->quitPanel);
    j["settingPanel"] = shown(menu->_settingPanel);
    j["loading"] = menu->animLoading;
    if (auto* map = engine.FindObjectOfType<WorldSelector>()) {
        nlohmann::json worlds = nlohmann::json::array();
        // A missing picture still adds an empty string, so each entry keeps the position of its
        // world.
        for (auto* w : map->worlds) worlds.push_back(w ? w->spritePath : "");
        j["worlds"] = worlds;
        j["path"] = map->maskPath ? map->maskPath->spritePath : "";
        j["title"] = map->titleImage ? map->titleImage->spritePath : "";
        nlohmann::json names = nlohmann::json::array();
        for (auto* t : map->worldNames) names.push_back(textOf(t));
        j["worldNames"] = names;
    }
    if (auto* grid = engine.FindObjectOfType<LevelSelector>()) {
        nlohmann::json levels = nlohmann::json::array();
        for (auto* item : grid->levelItemLst) {
            if (!item) continue;
            nlohmann::json level;
            for (auto* child : item->children()) {
                // std::stoi throws on an empty string. The leading zero prevents that: an empty
                // label gives 0, and "12" becomes "012", which is still read as decimal 12.
                if (child->name == "LevelText") level["n"] = std::stoi("0" + textOf(child->GetComponent<engine::Text>()));
                if (child->name == "Panel")
                    if (auto* img = child->GetComponent<engine::Image>())
                        level["locked"] = img->spritePath.find("base_cerrado_") != std::string::npos;
            }
            // An item with neither of these children goes in as null, because a JSON value that
            // never got a key stays null.
            levels.push_back(level);
        }
        j["grid"] = {{"world", grid->worldSelected}, {"page", grid->currentPage}, {"name", textOf(grid->titleText)},
                     {"description", textOf(grid->pageText)},
                     {"pageNumber", textOf(grid->pageNumber)}, {"levels", levels}};
        // The world's bonus tiles as the player sees them: their label, lock and passed mark.
        nlohmann::json bonus = nlohmann::json::array();
        // Unlike the level numbers above, a bonus label is kept as text, so it need not be a
        // number.
        for (auto* item : grid->bonusItems) {
            if (!item) continue;
            nlohmann::json tile;
            for (auto* child : item->children()) {
                if (child->name == "LevelText") tile["label"] = textOf(child->GetComponent<engine::Text>());
                if (child->name == "Panel")
                    if (auto* img = child->GetComponent<engine::Image>())
                        tile["locked"] = img->spritePath.find("base_cerrado_") != std::string::npos;
                // Reads the mark's own switch, so the answer is the same whether or not the bonus
                // panel is showing.
                if (child->name == "Passed") tile["passed"] = child->activeSelf();
            }
            bonus.push_back(tile);
        }
        // These two keys are added to the object assigned to "grid" above; placed before that
        // assignment they would be overwritten.
        j["grid"]["bonus"] = bonus;
        j["grid"]["bonusPanel"] = grid->bonusPanel && grid->bonusPanel->activeInHierarchy();
    }
    j["comesFromGame"] = engine.settings().GetInt(Utils::Keys::comesFromGame, 0);
    return j;
}

// The four switches come from the shared state and not from the popup, so they are reported while
// it is closed too.
nlohmann::json settingsReport(engine::Engine& engine) {
    const auto& u = Utils::state();
    return {{"open", engine.FindObjectOfType<SettingPanel>() != nullptr},  // only an open popup is found
            {"quality", u.useMediumImage},
            {"sound", u.isSoundOn},
            {"music", u.isMusicOn},
            {"vibrate", u.isVibrateOn}};
}
