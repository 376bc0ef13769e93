/*
 * Builds the world list from parsed JSON in the order of "infos", failing with a message only when
 * that list is absent.
 */
#include "meta/DataWorlds.h"

#include <nlohmann/json.hpp>

#include "meta/TwoLanguageJson.h"

std::optional<DataWorlds> DataWorlds::FromJson(const nlohmann::json& j, std::string& error) {
    auto list = j.is_object() ? j.find("infos") : j.end();
    if (!j.is_object() || list == j.end() || !list->is_array()) {
        error = "the worlds table has no list \"infos\"";
        return std::nullopt;
    }
    DataWorlds out;
    // An entry that is no object passes null on as its texts instead of being dropped, so later
    // worlds keep their positions.
    for (auto& entry : *list)
        out.infos.push_back({twoLanguageText(entry.is_object() ? entry.value("name", nlohmann::json()) : nlohmann::json()),
                             twoLanguageText(entry.is_object() ? entry.value("des", nlohmann::json()) : nlohmann::json())});
    return out;
}
