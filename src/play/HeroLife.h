#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/EnumNames.h"

namespace engine {
class GameObject;
}

// The hero of a pin level as the hazards and pickups see it: whether it is alive, and the two ends
// they can give it. The hero's controller (a character) provides this face.
class HeroLife {
public:
    enum class P_STATE { PLAYING = 0, ATTACK = 1, DIE = 2, WIN = 3, RUNNING = 4 };

    virtual ~HeroLife() = default;

    P_STATE pState = P_STATE::PLAYING;
    // Hazards treat a hero that waits and one that walks alike.
    bool alive() const { return pState == P_STATE::PLAYING || pState == P_STATE::RUNNING; }

    virtual void OnWin(bool withAnimation) = 0;
    // `cause` names what killed him ("lava", "saw", ...): the level's end keeps it for reports.
    virtual void OnPlayerDie(bool effect, const std::string& cause = {}) = 0;
    virtual engine::GameObject& heroObject() = 0;

    static HeroLife* Instance() { return engine::service<HeroLife>(); }
};

template <> struct engine::EnumNames<HeroLife::P_STATE> {
    static const std::vector<std::pair<std::string, HeroLife::P_STATE>>& list() {
        using P = HeroLife::P_STATE;
        static const std::vector<std::pair<std::string, P>> names{
            {"PLAYING", P::PLAYING}, {"ATTACK", P::ATTACK}, {"DIE", P::DIE}, {"WIN", P::WIN}, {"RUNNING", P::RUNNING}};
        return names;
    }
};
