#pragma once

// The game data store's counters and selection indices, read and written as
// DataParam::state().field; one record per running engine.
// The last four are the level session's ad pacing; they are not stored. countpasslevel counts
// the won levels of the pacing across scenes.
struct DataParam {
    int currentHero = 0;
    int currentLevelCastle = 0;
    int currentHead = 0;
    int currentBody = 0;
    int currentSword = 0;
    int currentSkin = 0;
    int firsttime = 0;
    int levelpassshowad = 5;
    int delayshowAds = 2;
    float timedelayShowAds = 30.f;  // seconds
    double oldTimeShowAds = 0.0;    // wall clock, seconds since 1970; 0 until first used
    bool oldTimeShowAdsSet = false;
    int countpasslevel = 0;

    static DataParam& state();

    // The stored keys of the game data store; installed copies hold values under these names.
    static constexpr const char* CURRENTHERO = "currenthero";
    static constexpr const char* TOTALCOIN = "totalcoin";
    static constexpr const char* FIRSTTIME = "firsttime";
    static constexpr const char* CURRENTHEAD = "currentHead";
    static constexpr const char* CURRENTBODY = "currentBody";
    static constexpr const char* CURRENTSWORD = "currentSword";
    static constexpr const char* CURRENTSKIN = "currentSkin";
    static constexpr const char* CURRENTLEVELCASTLE = "currentlevelcastle";
    static constexpr const char* SAVEACHIEVEMENT = "saveachievement";
    static constexpr const char* SAVEHERO = "savehero";
    static constexpr const char* SAVECASTLE = "savecastle";
};
