/*
 * Tells whether the current LevelSession is decided; without a session the level counts as
 * running.
 */
#include "characters/ForceCharacter.h"

#include "play/LevelSession.h"

bool forceLevelOver() {
    LevelSession* gm = LevelSession::Instance();
    return gm && gm->gameState.over();
}
