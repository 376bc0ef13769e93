#pragma once
#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace engine {
class ComponentRegistry;
class Rigidbody2D;
}

// The hero of the pin levels. Hazards, pickups, enemies and the hostage reach it through
// `Instance`; it dies once, wins once, and ends the level through the level root.
class PlayerManager : public engine::Component {
public:
    enum class P_STATE { PLAYING = 0, ATTACK = 1, DIE = 2, WIN = 3, RUNNING = 4 };

    static PlayerManager* Instance;

    P_STATE pState = P_STATE::PLAYING;
    bool isTakeSword = false;
    bool beginMove = false;
    bool isMoveLeft = false;
    bool isMoveRight = false;
    bool win = false;
    engine::Rigidbody2D* _rig2D = nullptr;
    engine::GameObject* skull = nullptr;
    engine::GameObject* effectDie = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Alive and in play, as hazards see it.
    bool alive() const { return pState == P_STATE::PLAYING || pState == P_STATE::RUNNING; }

    void OnPlayerDie(bool effect);
    void OnWin(bool playcollect);
    void OnIdleState();

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Coroutine IEWait();
    engine::Coroutine delayWin();
    engine::Coroutine ISShowWin();
    void stopAndUpright();
};
