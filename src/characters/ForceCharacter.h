#pragma once

// What the characters of the force-driven levels share: their states (the princess never
// attacks) and the rule that they stop acting once the level is won or lost.
enum class ForcePlayerState { Idle = 0, Move = 1, Crouch = 2, Jump = 3, Die = 4, Win = 5, Attack = 6 };

const char* forceStateName(ForcePlayerState s);
bool forceLevelOver();
