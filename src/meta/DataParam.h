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
};
