#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "meta/String_lang.h"

// The worlds table ("data/DataWorlds"): the name and description of each world, world 1 first.
struct DataWorlds {
    using String_lang = ::String_lang;
    struct Info {
        String_lang name, des;
    };
    std::vector<Info> infos;

    static std::optional<DataWorlds> FromJson(const nlohmann::json& j, std::string& error);
};
