/*
 * Turns the achievements JSON into typed entries, all or nothing: the first malformed achievement
 * or tier ends the parse with a message in error and no table.
 */
#include "meta/DataAchievement.h"

#include <nlohmann/json.hpp>

#include "meta/TwoLanguageJson.h"

std::optional<DataAchievement> DataAchievement::FromJson(const nlohmann::json& j, std::string& error) {
    auto list = j.is_object() ? j.find("infos") : j.end();
    if (!j.is_object() || list == j.end() || !list->is_array()) {
        error = "the achievements table has no list \"infos\"";
        return std::nullopt;
    }
    DataAchievement out;
    for (auto& entry : *list) {
        if (!entry.is_object()) {
            error = "an achievement is not a JSON object";
            return std::nullopt;
        }
        Info info{twoLanguageText(entry.value("name", nlohmann::json())), twoLanguageText(entry.value("des", nlohmann::json())), {}};
        // Without "contents" the achievement is kept with no tiers.
        for (auto& tier : entry.value("contents", nlohmann::json::array())) {
            // The end iterator stands in for a tier that is no object, and the checks below run in
            // order, so require is read only once it is known to exist.
            auto require = tier.is_object() ? tier.find("numberRequire") : tier.end();
            // A goal of 0 would be reached without playing; the table must ask for something.
            if (!tier.is_object() || require == tier.end() || !require->is_number_integer() || require->get<int>() < 1) {
                error = "an achievement tier has no numberRequire of 1 or more";
                return std::nullopt;
            }
            auto reward = tier.find("numberReward");
            // A missing or non-integer reward counts as 0 coins, unlike a bad goal, which rejects
            // the table.
            info.contents.push_back({require->get<int>(), reward != tier.end() && reward->is_number_integer() ? reward->get<int>() : 0});
        }
        out.infos.push_back(std::move(info));
    }
    return out;
}
