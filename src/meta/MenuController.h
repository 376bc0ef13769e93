#pragma once

// The menu scene's controller. The play scene leaves it requests in these flags before it loads
// the menu: open the achievements panel or the castle at once; the menu clears each flag once it
// has served it. The flags live with the running engine: MenuController::state().openCastle.
class MenuController {
public:
    struct Requests {
        bool openAchievement = false;
        bool openCastle = false;
    };
    static Requests& state();
};
