#include "characters/ForceCharacter.h"

#include "session/GameManager.h"

const char* forceStateName(ForcePlayerState s) {
    switch (s) {
        case ForcePlayerState::Idle: return "Idle";
        case ForcePlayerState::Move: return "Move";
        case ForcePlayerState::Crouch: return "Crouch";
        case ForcePlayerState::Jump: return "Jump";
        case ForcePlayerState::Die: return "Die";
        case ForcePlayerState::Win: return "Win";
        case ForcePlayerState::Attack: return "Attack";
    }
    return "Idle";
}

bool forceLevelOver() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->gameState.over();
}
