#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace engine {
class SkeletonAnimation;
}

// A small skeletal-animated character of the pin levels: its skeleton, the names of its
// animations and the death that loses the level. Only a hostage dies through it.
class CharsBase : public engine::Component {
public:
    enum class CHAR_TYPE { ENEMY = 0, HOSTAGE = 1 };
    enum class CHAR_STATE { PLAYING = 0, DIE = 1, WIN = 2, RUNNING = 3 };

    engine::GameObject* skull = nullptr;
    CHAR_STATE _charStage = CHAR_STATE::PLAYING;
    CHAR_TYPE _charType = CHAR_TYPE::HOSTAGE;
    std::string sdaP1, sdaP2;  // skeleton resource paths
    engine::SkeletonAnimation* saPlayer = nullptr;
    std::string str_idle = "idle", str_Win = "win", str_Lose = "die", str_Win2 = "win2";

    // Unset: the skeleton on the object or its children, and a child named "HostageSkull".
    void Awake() override;

    // Kills the character and loses the level, unless the level is already won.
    void OnDie_(bool effect);
    // Sets the animation on track 0, starting it over if it already plays.
    void PlayAnim(const std::string& anim_, bool isLoop);
    void ChoosePlayer(int i);

protected:
    template <class T> static void registerFields(engine::ComponentRegistry::Builder<T>& b) {
        b.object("skull", &T::skull)
            .template field<CHAR_TYPE>("_charType", &T::_charType)
            .template field<std::string>("sdaP1", &T::sdaP1)
            .template field<std::string>("sdaP2", &T::sdaP2)
            .template component<engine::SkeletonAnimation>("saPlayer", &T::saPlayer)
            .template field<std::string>("str_idle", &T::str_idle)
            .template field<std::string>("str_Win", &T::str_Win)
            .template field<std::string>("str_Lose", &T::str_Lose)
            .template field<std::string>("str_Win2", &T::str_Win2);
    }
};

template <> struct engine::EnumNames<CharsBase::CHAR_TYPE> {
    static const std::vector<std::pair<std::string, CharsBase::CHAR_TYPE>>& list();
};
