#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "meta/String_lang.h"

// The achievements table ("data/DataAchievement"): per achievement its name, its description
// (with "xx" where a tier's goal goes) and its tiers.
struct DataAchievement {
    using String_lang = ::String_lang;
    struct Content {
        int numberRequire = 1;  // the count that completes the tier
        int numberReward = 0;   // coins
    };
    struct Info {
        String_lang name, des;
        std::vector<Content> contents;
    };
    std::vector<Info> infos;

    static std::optional<DataAchievement> FromJson(const nlohmann::json& j, std::string& error);
};
