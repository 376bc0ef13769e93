#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/EnumNames.h"

// What the characters of the force-driven levels share: their states (the princess never
// attacks) and the rule that they stop acting once the level is won or lost.
enum class ForcePlayerState { Idle = 0, Move = 1, Crouch = 2, Jump = 3, Die = 4, Win = 5, Attack = 6 };

template <> struct engine::EnumNames<ForcePlayerState> {
    static const std::vector<std::pair<std::string, ForcePlayerState>>& list() {
        using F = ForcePlayerState;
        static const std::vector<std::pair<std::string, F>> names{{"Idle", F::Idle}, {"Move", F::Move},
                                                                  {"Crouch", F::Crouch}, {"Jump", F::Jump},
                                                                  {"Die", F::Die}, {"Win", F::Win},
                                                                  {"Attack", F::Attack}};
        return names;
    }
};

inline const char* forceStateName(ForcePlayerState s) { return engine::enumName(s, "Idle"); }
bool forceLevelOver();
