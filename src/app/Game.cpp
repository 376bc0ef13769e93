#include "app/Game.h"

#include "app/DemoScene.h"
#include "app/Runner.h"
#include "characters/Goblin.h"
#include "characters/Hero.h"
#include "characters/PlayerManager.h"
#include "characters/Princess.h"
#include "characters/Sword1.h"
#include "mechanics/RegisterMechanics.h"
#include "platform/AnimatorSprites.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "meta/EventPopupDone.h"
#include "session/BonusLevelScene.h"
#include "session/GameManager.h"
#include "session/Level.h"
#include "session/LevelManager.h"
#include "session/LevelPool.h"
#include "session/MainGameScene.h"
#include "session/MapLevelManager.h"
#include "session/Utils.h"

namespace app {

namespace {

const char* stateName(GameManager::GAMESTATE s) {
    switch (s) {
        case GameManager::GAMESTATE::BEGIN: return "BEGIN";
        case GameManager::GAMESTATE::PLAYING: return "PLAYING";
        case GameManager::GAMESTATE::WIN: return "WIN";
        case GameManager::GAMESTATE::LOSE: return "LOSE";
    }
    return "BEGIN";
}

// What the play scene shows of the level, for reports and replays.
nlohmann::json levelReport() {
    GameManager* gm = GameManager::Instance;
    if (!gm) return nullptr;
    nlohmann::json j;
    j["index"] = Utils::LEVEL_INDEX;
    j["state"] = stateName(gm->gameState);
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
    return j;
}

// The hero of the level that plays: the pin levels' hero, else the force-driven one.
nlohmann::json heroReport() {
    if (PlayerManager::Instance) return PlayerManager::report();
    Hero* hero = Level::_instance ? Level::_instance->_hero : nullptr;
    if (!hero) return nullptr;
    engine::Vec2 p = hero->gameObject().position();
    return {{"state", Hero::stateName(hero->state)}, {"x", p.x}, {"y", p.y}, {"armed", hero->hasWeapon}};
}

}  // namespace

void registerGame(engine::Engine& engine, Runner* runner) {
    auto& registry = engine.registry();
    MapLevelManager::Register(registry);
    registerMechanics(registry);
    PlayerManager::Register(registry);
    Hero::Register(registry);
    Goblin::Register(registry);
    Princess::Register(registry);
    Sword1::Register(registry);
    engine::AnimatorSprites::Register(registry);
    EventPopupDone::Register(registry);
    LevelManager::Register(registry);
    Level::Register(registry);
    LevelPool::Register(registry);
    Utils::Attach(engine);
    Utils::LoadGameData();  // the progress the play scene starts from
    engine.RegisterScene("MainGame", buildMainGame);
    engine.RegisterScene("BonusLevel", buildBonusLevel);
    registerDemo(engine, runner);
    if (!runner) return;
    using S = GameManager::GAMESTATE;
    for (auto [name, state] : {std::pair{"BEGIN", S::BEGIN}, std::pair{"PLAYING", S::PLAYING},
                               std::pair{"WIN", S::WIN}, std::pair{"LOSE", S::LOSE}})
        runner->addUntil(name, [state] { return GameManager::Instance && GameManager::Instance->gameState == state; });
    // The end panel is up: the level's outcome is stored (a kill quest ends so without a WIN state).
    runner->addUntil("END", [] { return GameManager::Instance && GameManager::Instance->endPanelShown(); });
    runner->addReportSection("level", [] { return levelReport(); });
    runner->addReportSection("hero", [] { return heroReport(); });
    addMechanicsReports(engine, [runner](const std::string& key, std::function<nlohmann::json()> section) {
        runner->addReportSection(key, std::move(section));
    });
}

const char* firstScene() { return "MainGame"; }

}  // namespace app
