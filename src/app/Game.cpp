#include "app/Game.h"

#include <algorithm>

#include "app/DemoScene.h"
#include "app/GameComponents.h"
#include "app/Runner.h"
#include "characters/Goblin.h"
#include "characters/RegisterCharacters.h"
#include "characters/Hero.h"
#include "characters/PlayerManager.h"
#include "characters/Princess.h"
#include "characters/Sword1.h"
#include "mechanics/RegisterMechanics.h"
#include "platform/AnimatorSprites.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/RichText.h"
#include "platform/Text.h"
#include "meta/EventPopupDone.h"
#include "meta/LoadingScene.h"
#include "meta/MainMenuScene.h"
#include "meta/RegisterMeta.h"
#include "session/BonusLevelScene.h"
#include "session/GameManager.h"
#include "session/Level.h"
#include "session/LevelList.h"
#include "session/LevelManager.h"
#include "session/LevelPool.h"
#include "session/MainGameScene.h"
#include "session/MapLevelManager.h"
#include "play/Utils.h"

namespace app {

namespace {

// Why the play scene has no level: the first error its loader logged.
std::string levelError(GameManager& gm) {
    if (auto* byPath = gm.GetComponent<LevelManager>()) return byPath->error;
    return gm.levelConfig.error;
}

// The play scene has started without a level: nothing is left to play.
bool playsNoLevel() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->started() && !gm->isTest && !gm->mapLevel;
}

// A label's words as the player reads them: the colour tags left out, the edges trimmed.
nlohmann::json shownText(const engine::Text* label) {
    if (!label) return nullptr;
    std::string text = engine::plainText(label->text);
    const char* blank = " \t\n";
    std::size_t first = text.find_first_not_of(blank);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// What the play scene shows of the level, for reports and replays.
nlohmann::json levelReport() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return nullptr;
    nlohmann::json j;
    j["index"] = Utils::state().LEVEL_INDEX;
    j["state"] = engine::enumName(static_cast<GameManager::GAMESTATE>(gm->gameState), "BEGIN");
    // What decided the level ("lava", "enemy", "chest", ...), once it is over.
    j["cause"] = gm->gameState.cause().empty() ? nlohmann::json(nullptr) : nlohmann::json(gm->gameState.cause());
    j["loaded"] = gm->mapLevel != nullptr;
    j["root"] = gm->mapLevel ? nlohmann::json(gm->mapLevel->gameObject().name) : nlohmann::json(nullptr);
    j["questType"] = gm->mapLevel ? MapLevelManager::questName(gm->mapLevel->questType) : "NONE";
    j["keyPins"] = gm->mapLevel ? gm->mapLevel->lstAllStick.size() : 0;
    j["playerMove"] = gm->playerMove;
    j["endPanel"] = gm->endPanelShown();
    j["outcome"] = !gm->endPanelShown()      ? nlohmann::json(nullptr)
                   : gm->showsLossPanel() ? nlohmann::json("LOSE")
                                          : nlohmann::json("WIN");
    j["coinTemp"] = gm->coinTemp;
    j["caption"] = shownText(gm->txtLevel);
    j["quest"] = shownText(gm->txtQuestText);
    if (playsNoLevel()) j["error"] = levelError(*gm);
    return j;
}

// The hero of the level that plays: the pin levels' hero, else the force-driven one.
nlohmann::json heroReport() {
    if (PlayerManager::Instance()) return PlayerManager::report();
    Hero* hero = Level::_instance() ? Level::_instance()->_hero : nullptr;
    if (!hero) return nullptr;
    engine::Vec2 p = hero->gameObject().position();
    return {{"state", Hero::stateName(hero->state)}, {"x", p.x}, {"y", p.y}, {"armed", hero->hasWeapon}};
}

}  // namespace

void registerGame(engine::Engine& engine, Runner* runner) {
    auto& registry = engine.registry();
    registerGameComponents(registry);
    Utils::Attach(engine);
    // The game has as many levels as its list holds: winning the last one wraps to an unlocked
    // level as winning level 144 does, instead of asking for a level that is not there.
    if (auto list = session::LevelList::Load(engine); list && list->size() > 0)
        Utils::state().MAX_LEVELS = std::min(Utils::state().MAX_LEVELS, static_cast<int>(list->size()));
    Utils::LoadGameData();  // the progress the play scene starts from
    engine.RegisterScene("Loading", buildLoadingScene);
    engine.RegisterScene("MainMenu", buildMainMenu);
    engine.RegisterScene("MainGame", buildMainGame);
    engine.RegisterScene("BonusLevel", buildBonusLevel);
    registerDemo(engine, runner);
    if (!runner) return;
    using S = GameManager::GAMESTATE;
    for (auto [name, state] : {std::pair{"BEGIN", S::BEGIN}, std::pair{"PLAYING", S::PLAYING},
                               std::pair{"WIN", S::WIN}, std::pair{"LOSE", S::LOSE}})
        runner->addUntil(name, [state] { return GameManager::Instance() && GameManager::Instance()->gameState == state; });
    // The end panel is up: the level's outcome is stored (a kill quest ends so without a WIN state).
    runner->addUntil("END", [] { return GameManager::Instance() && GameManager::Instance()->endPanelShown(); });
    runner->addFault([]() -> std::optional<Runner::Fault> {
        if (!playsNoLevel()) return std::nullopt;
        std::string reason = levelError(*GameManager::Instance());
        return Runner::Fault{"THE LEVEL DID NOT LOAD", reason.empty() ? "see the log" : reason};
    });
    runner->addReportSection("level", [] { return levelReport(); });
    runner->addReportSection("hero", [] { return heroReport(); });
    auto section = [runner](const std::string& key, std::function<nlohmann::json()> make) {
        runner->addReportSection(key, std::move(make));
    };
    addMechanicsReports(engine, section);
    addCharactersReports(engine, section);
    addMetaReports(engine, section);
}

const char* firstScene() { return "Loading"; }

const char* playScene() { return "MainGame"; }

}  // namespace app
