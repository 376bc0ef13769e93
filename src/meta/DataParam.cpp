#include "meta/DataParam.h"

int DataParam::currentHero = 0;
int DataParam::currentLevelCastle = 0;
int DataParam::currentHead = 0;
int DataParam::currentBody = 0;
int DataParam::currentSword = 0;
int DataParam::currentSkin = 0;
int DataParam::firsttime = 0;
int DataParam::levelpassshowad = 5;
int DataParam::delayshowAds = 2;
float DataParam::timedelayShowAds = 30.f;
double DataParam::oldTimeShowAds = 0.0;
bool DataParam::oldTimeShowAdsSet = false;
