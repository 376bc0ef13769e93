#pragma once

// The game data store's counters and selection indices, kept as class-wide values.
// The last four are the level session's ad pacing; they are not stored.
struct DataParam {
    static int currentHero;
    static int currentLevelCastle;
    static int currentHead;
    static int currentBody;
    static int currentSword;
    static int currentSkin;
    static int firsttime;
    static int levelpassshowad;
    static int delayshowAds;
    static float timedelayShowAds;   // seconds
    static double oldTimeShowAds;    // wall clock, seconds since 1970; 0 until first used
    static bool oldTimeShowAdsSet;
};
