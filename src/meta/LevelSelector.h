#pragma once
#include <array>
#include <string>

#include "meta/BonusLevels.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

// The level grid of one world: 12 levels a page, three pages a world, each button open or locked.
// A tap on an open level starts it, unless no heart is left.
class LevelSelector : public engine::Component {
public:
    static constexpr int kPerPage = 12;
    static constexpr int kPagesPerWorld = 3;

    engine::GameObject* panel = nullptr;  // the grid's panel, redrawn each time it is shown
    std::array<engine::GameObject*, kPerPage> levelItemLst{};  // the children of "Holder"
    engine::GameObject* holder = nullptr;
    int currentPage = 0;  // over all pages of all worlds: page p shows levels 12p+1 .. 12p+12
    int auxPage = 0;
    int MaxPageWorld = 2;
    int minPageWorld = 0;
    int worldSelected = 1;
    engine::Text* pageText = nullptr;   // the world's description
    engine::Text* titleText = nullptr;  // the world's name
    engine::Text* pageNumber = nullptr; // "2/3"
    engine::Image* baseDescrip = nullptr;
    engine::Image* baseTitle = nullptr;
    engine::Image* background = nullptr;
    std::string unlockLevel, lockLevel;
    // The world's bonus levels, on a panel over the grid that its bonus button opens; each tile has a
    // "Panel" image, a "LevelText" and a "Passed" mark.
    engine::GameObject* bonusPanel = nullptr;
    std::array<engine::GameObject*, BonusLevels::kPerWorld> bonusItems{};

    void Start() override;
    void Update() override;

    void Refresh();  // what showing the grid does: the selected world at the page of the newest level
    void Draw();
    void NextPage();
    void PrePage();
    void LoadLevel(int _level);  // 1..12, the button's place on the page
    void ShowBonus();
    void DrawBonus();
    // 1 or 2, the world's first or second bonus level: starts it in the bonus scene when it is open
    // and a heart is left; a locked one only clicks.
    void LoadBonus(int place);

    // A world's name (in capitals, as the plates show it) and description in the device's language,
    // from the worlds table of the data store; empty when the store or the world's entry is missing.
    static std::string worldName(int world);
    static std::string worldDescription(int world);

private:
    bool wasShown_ = false;
};
