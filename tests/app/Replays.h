#pragma once
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RunProcess.h"

namespace apptest {

// Every committed replay: each JSON file in a replays folder of the tests.
inline std::vector<std::string> replayFiles() {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : std::filesystem::recursive_directory_iterator(BRASQUEL_TEST_DIR, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        if (e.path().parent_path().filename() == "replays") out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The map file a replay's level names, as the game finds it: a file beside the replay, else a
// resource path under the assets. Empty when the replay names no level or the map is in neither place.
inline std::string replayMap(const std::string& replayFile, const nlohmann::json& replay) {
    if (!replay.is_object() || !replay.contains("level") || !replay["level"].is_string()) return "";
    std::string level = replay["level"];
    if (level.empty()) return "";
    std::error_code ec;
    for (auto file : {std::filesystem::path(replayFile).parent_path() / level,
                      std::filesystem::path(BRASQUEL_ASSETS_DIR) / level,
                      std::filesystem::path(BRASQUEL_ASSETS_DIR) / (level + ".tmj")})
        if (std::filesystem::is_regular_file(file, ec)) return std::filesystem::weakly_canonical(file, ec).string();
    return "";
}

// The shipped level list's map file names, in play order ("w1_first_chest.tmj", ...).
inline std::vector<std::string> listedMaps() {
    auto list = readJson((std::filesystem::path(BRASQUEL_ASSETS_DIR) / "levels" / "levels.json").string());
    std::vector<std::string> out;
    for (std::size_t i = 0; list.is_array() && i < list.size(); ++i)
        if (list[i].is_string()) out.push_back(list[i].get<std::string>());
    return out;
}

// Names the cases of a test over file paths: each path's stem, every character other than a
// letter or a digit made "_".
struct FileParamName {
    template <class Info> std::string operator()(const Info& info) const {
        std::string n = std::filesystem::path(info.param).stem().string();
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    }
};

}  // namespace apptest
