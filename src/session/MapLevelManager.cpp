/*
 * Fills the level's lists of enemies and key pins when its root wakes, then picks the quest's
 * target and hands the quest to the GameManager when the level starts. Start relies on the pin
 * list Awake has filled. The end of the level goes to the same GameManager, which shows the win or
 * loss panel; without one, a win or loss does nothing here.
 */
#include "session/MapLevelManager.h"
#include "play/Singletons.h"

#include <algorithm>

#include "characters/EnemyBase.h"
#include "mechanics/StickBarrier.h"
#include "platform/GameObject.h"
#include "session/GameManager.h"


void MapLevelManager::Awake() {
    play::claimSceneBound<LevelRoot>(*this);
    // Every enemy the level starts with, once; each leaves the list when it dies.
    for (EnemyBase* enemy : gameObject().GetComponentsInChildren<EnemyBase>())
        if (std::find(lstAllEnemies.begin(), lstAllEnemies.end(), enemy) == lstAllEnemies.end())
            lstAllEnemies.push_back(enemy);
    // A level that comes with this flag set keeps its pin list as it is; the enemies above are
    // gathered either way.
    if (loadListStick) return;
    // Every key pin of the level, once; pins that start hidden count too.
    for (StickBarrier* pin : gameObject().GetComponentsInChildren<StickBarrier>(true))
        if (pin->key) lstAllStick.push_back(pin);
    loadListStick = true;
}

void MapLevelManager::OnDestroy() {
    play::releaseSceneBound<LevelRoot>(*this);
}

void MapLevelManager::Start() {
    // Any other quest keeps the trTarget the level came with.
    if (questType == QUEST_TYPE::SAVE_HOSTAGE) trTarget = trHostage;
    else if (questType == QUEST_TYPE::COLLECT) trTarget = trGems;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;  // a level opened on its own stays idle
    if (gm->isTest) {
        gm->gameState.set(GameManager::GAMESTATE::PLAYING);
        gm->mapLevel = this;
        // A level without key pins leaves the player unable to move here.
        gm->playerMove = !lstAllStick.empty();
    }
    gm->OnInitQuestText(questType);
}

void MapLevelManager::OnWin() {
    if (GameManager::Instance()) GameManager::Instance()->ShowWinPanel();
}

void MapLevelManager::OnLose() {
    if (GameManager::Instance()) GameManager::Instance()->ShowLosePanel();
}

void MapLevelManager::Register(engine::ComponentRegistry& r) {
    r.add<MapLevelManager>("MapLevelManager")
        .field("questType", &MapLevelManager::questType)
        .object("trHostage", &MapLevelManager::trHostage)
        .object("trGems", &MapLevelManager::trGems)
        .object("trTarget", &MapLevelManager::trTarget)
        .field("loadListStick", &MapLevelManager::loadListStick);
}
