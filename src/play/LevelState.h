#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/EnumNames.h"

// The state of the level in play. It moves forward only: once the level is won or lost that
// outcome stands for the rest of the scene, so a late report of the other end (a hazard reaching
// a hero who already won, a second win in the same frame) can change nothing.
class LevelState {
public:
    enum class GAMESTATE { BEGIN = 0, PLAYING = 1, WIN = 2, LOSE = 3 };

    // A fresh state, as a new scene starts it; tests that replay several cases in one scene start each
    // case from its own state.
    explicit LevelState(GAMESTATE start = GAMESTATE::BEGIN) : state_(start) {}

    operator GAMESTATE() const { return state_; }
    bool over() const { return state_ == GAMESTATE::WIN || state_ == GAMESTATE::LOSE; }

    // Moves to `next` unless the level is already over; true when the level is now in `next`.
    // `cause` says why a WIN or LOSE came ("lava", "enemy", "chest", ...); the first end keeps its own.
    bool set(GAMESTATE next, std::string_view cause = {}) {
        if (over()) return state_ == next;
        state_ = next;
        if (over()) cause_ = cause;
        return true;
    }
    // Why the level ended, as the piece that decided it said; empty while it plays or when nobody said.
    const std::string& cause() const { return cause_; }

private:
    GAMESTATE state_;
    std::string cause_;
};

template <> struct engine::EnumNames<LevelState::GAMESTATE> {
    static const std::vector<std::pair<std::string, LevelState::GAMESTATE>>& list() {
        using G = LevelState::GAMESTATE;
        static const std::vector<std::pair<std::string, G>> names{
            {"BEGIN", G::BEGIN}, {"PLAYING", G::PLAYING}, {"WIN", G::WIN}, {"LOSE", G::LOSE}};
        return names;
    }
};
