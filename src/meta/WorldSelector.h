#pragma once
#include <array>
#include <string>

#include "platform/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

// The world map: four worlds of 36 levels, each locked, open (the one being played) or passed, the
// path between them lit up to the world reached, and the arcade button that plays a random
// unlocked level.
class WorldSelector : public engine::Component {
public:
    std::array<engine::Image*, 4> worlds{};  // world1 .. world4
    engine::Image* maskPath = nullptr;
    engine::Image* titleImage = nullptr;
    engine::GameObject* panelLevels = nullptr;
    engine::Text* titleText = nullptr;  // the name of the world being played, on titleImage
    std::array<engine::Text*, 4> worldNames{};  // the name plates under world1 .. world4

    static constexpr const char* kFolder = "Images/Menu/worldsMenu/";

    void Awake() override;

    void SelectWorldToPlay(int world);  // 1..4; a locked world does nothing
    void playArcadeMode();

    // The pictures for an achieved count: what each world and the path show.
    struct Pictures {
        std::string title, path;
        std::array<std::string, 4> worlds;  // empty: the locked picture stays
    };
    static Pictures picturesFor(int achieved);
    static std::string lockedPicture(int world) { return std::string(kFolder) + "mundo_off_" + std::to_string(world); }
};
