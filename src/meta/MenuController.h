#pragma once

// The menu scene's controller. The play scene leaves it requests in these flags before it loads
// the menu: open the achievements panel or the castle at once; the menu clears each flag once it
// has served it.
class MenuController {
public:
    static bool openAchievement;
    static bool openCastle;
};
