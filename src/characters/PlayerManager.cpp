#include "characters/PlayerManager.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Rigidbody2D.h"
#include "session/GameManager.h"
#include "session/MapLevelManager.h"

PlayerManager* PlayerManager::Instance = nullptr;

namespace {
const char* stateName(PlayerManager::P_STATE s) {
    switch (s) {
        case PlayerManager::P_STATE::PLAYING: return "PLAYING";
        case PlayerManager::P_STATE::ATTACK: return "ATTACK";
        case PlayerManager::P_STATE::DIE: return "DIE";
        case PlayerManager::P_STATE::WIN: return "WIN";
        case PlayerManager::P_STATE::RUNNING: return "RUNNING";
    }
    return "PLAYING";
}
}  // namespace

void PlayerManager::Awake() {
    Instance = this;
    if (!_rig2D) _rig2D = GetComponent<engine::Rigidbody2D>();
}

void PlayerManager::Start() {
    if (GameManager::Instance) GameManager::Instance->gTargetFollow = &gameObject();
    OnIdleState();
}

void PlayerManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void PlayerManager::OnIdleState() {
    pState = P_STATE::PLAYING;
    if (_rig2D) _rig2D->setVelocity({0, 0});
    beginMove = false;
}

void PlayerManager::stopAndUpright() {
    if (_rig2D) {
        _rig2D->setRotation(0);
        _rig2D->setConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    }
    gameObject().setRotation(0);
}

void PlayerManager::OnPlayerDie(bool effect) {
    GameManager* gm = GameManager::Instance;
    if (gm && gm->gameState == GameManager::GAMESTATE::WIN) return;
    pState = P_STATE::DIE;
    if (gm) gm->gameState = GameManager::GAMESTATE::LOSE;
    if (_rig2D) _rig2D->setVelocity({0, 0});
    stopAndUpright();
    if (effectDie) effectDie->SetActive(effect);
    if (skull) skull->SetActive(effect);
    engine().trace().event("hero", {{"pState", stateName(pState)}, {"effect", effect}});
    StartCoroutine(IEWait(), "IEWait");
}

engine::Coroutine PlayerManager::IEWait() {
    co_await engine::WaitForSeconds(0.1);
    if (MapLevelManager::Instance) MapLevelManager::Instance->OnLose();
}

void PlayerManager::OnWin(bool playcollect) {
    if (_rig2D) _rig2D->setVelocity({0, _rig2D->velocity().y});
    stopAndUpright();
    beginMove = false;
    if (!playcollect) {
        StartCoroutine(ISShowWin(), "ISShowWin");
        return;
    }
    if (win) return;
    isMoveLeft = isMoveRight = false;
    win = true;
    engine().trace().event("hero", {{"win", "collect"}});
    StartCoroutine(delayWin(), "delayWin");
    // Without the skeleton's open animation to wait for, the win display follows the win delay.
    StartCoroutine(ISShowWin(), "ISShowWin");
}

engine::Coroutine PlayerManager::delayWin() {
    co_await engine::WaitForSeconds(1.0);
    if (pState == P_STATE::DIE) co_return;
    if (GameManager::Instance) GameManager::Instance->gameState = GameManager::GAMESTATE::WIN;
    pState = P_STATE::WIN;
    engine().trace().event("hero", {{"pState", stateName(pState)}});
}

engine::Coroutine PlayerManager::ISShowWin() {
    co_await engine::WaitForSeconds(0.5);
    co_await engine::WaitForSeconds(0.5);
    if (MapLevelManager::Instance) MapLevelManager::Instance->OnWin();
}

void PlayerManager::Register(engine::ComponentRegistry& r) {
    r.add<PlayerManager>("PlayerManager")
        .component("_rig2D", &PlayerManager::_rig2D)
        .object("skull", &PlayerManager::skull)
        .object("effectDie", &PlayerManager::effectDie);
}
