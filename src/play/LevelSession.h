#pragma once
#include "platform/Engine.h"
#include "platform/ObjectHandle.h"
#include "platform/PhysicsMaterial2D.h"
#include "play/LevelState.h"

namespace engine {
class GameObject;
}
class LevelRoot;

// The level session as the level's pieces see it: the level's state that they decide through
// `gameState.set()`, the counters and switches they share, and the few calls they make on the
// session controller (which lives in the session layer above them and provides this face).
class LevelSession {
public:
    using GAMESTATE = LevelState::GAMESTATE;

    virtual ~LevelSession() = default;

    LevelState gameState;  // written through set(): the first WIN or LOSE stands
    bool isTest = false;
    bool canUseTrail = true;
    bool playerMove = false;
    int totalGems = 0;
    int enemyKill = 0;
    engine::PhysicsMaterial2D matStone{};  // what a hardened unit is made of
    engine::ObjectHandle gTargetFollow;    // what the end camera glides to: the hero, else the hostage
    engine::GameObject* bouderCoinFly = nullptr;

    // The root of the level this session placed; nullptr before it is placed and after it goes.
    virtual LevelRoot* levelRoot() const = 0;
    virtual void PlaySoundLavaOnWater() = 0;
    virtual void EventCoinFly() = 0;  // a coin of the win panel's coin fly has arrived
    virtual bool showsLossPanel() const = 0;  // the end panel wears the loss picture

    static LevelSession* Instance() { return engine::service<LevelSession>(); }
};
