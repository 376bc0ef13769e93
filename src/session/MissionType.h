#pragma once
#include <string>

#include "session/MapLevelManager.h"

// The quest icon and the quest text, in English and Spanish, of one quest type.
struct MissionType {
    MapLevelManager::QUEST_TYPE questType = MapLevelManager::QUEST_TYPE::NONE;
    std::string spr_;  // resource path of the icon
    std::string strQuest;
    std::string strQuest_es;

    // The Spanish text when the device speaks Spanish, else the English one.
    const std::string& getStrQuest(const std::string& systemLanguage) const {
        return systemLanguage == "es" ? strQuest_es : strQuest;
    }
};
