/*
 * Converts achievement progress, accessory and hero flags and castle pieces to JSON text and back.
 * Each reader parses without throwing, checks types before it touches the caller's data, then
 * copies by index up to the shorter of the stored and the current list. List lengths therefore
 * come from the running game, and text saved with fewer or more entries still loads.
 */
#include "meta/DataStoreJson.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace datastore {

namespace {

using json = nlohmann::json;

// Nothing from a parse that failed: no exceptions, and a depth no stored value of ours needs.
std::optional<json> parse(const std::string& text) {
    // The last argument makes a syntax error come back as a discarded value instead of an
    // exception; the next line turns that into nullopt.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

// A stored integer that does not fit an int is no value the game wrote.
std::optional<int> storedInt(const json& o, const char* key) {
    auto it = o.find(key);
    // An absent or null member counts as 0, while nullopt is kept for a value of the wrong type or
    // range, which makes readAchievements refuse the whole text.
    if (it == o.end() || it->is_null()) return 0;
    if (it->is_number_integer()) {
        // Parsed non-negative numbers are held as unsigned, so they are compared unsigned before
        // narrowing: 3000000000 is above 2147483647 and gives nullopt rather than a wrapped
        // negative.
        if (it->is_number_unsigned()) {
            auto v = it->get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(v);
        }
        // Negative numbers arrive here; -3000000000 lies below the int range and is refused too.
        auto v = it->get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    // Reached by 1.0, "1" and true alike: only JSON integers are accepted.
    return std::nullopt;
}

// Same rule as storedInt: absent or null is false, and a 1 or "true" is refused, not converted.
std::optional<bool> storedBool(const json& o, const char* key) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return false;
    if (it->is_boolean()) return it->get<bool>();
    return std::nullopt;
}

// The writer and the reader both walk this list, so a new kind needs a row here to be saved at
// all. The strings are stored keys: after a rename the reader would find no list under the new key
// and skip that kind.
const std::pair<const char*, HeroData::TypeAccessory> kKinds[] = {{"Head", HeroData::TypeAccessory::HEAD},
                                                                  {"Body", HeroData::TypeAccessory::BODY},
                                                                  {"Sword", HeroData::TypeAccessory::SWORD},
                                                                  {"Skin", HeroData::TypeAccessory::TEXTURE}};

}  // namespace

std::string writeAchievements(const std::vector<SaveDataAchievement>& records) {
    // Written by hand to keep the member order the stored form has always had.
    std::string out = "[";
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The comma goes before each element but the first, so an empty list comes out as "[]".
        if (i) out += ',';
        out += "{\"currentLevel\":" + std::to_string(records[i].currentLevel) +
               ",\"currentNumber\":" + std::to_string(records[i].currentNumber) +
               ",\"pass\":" + (records[i].pass ? "true" : "false") + "}";
    }
    return out + "]";
}

std::optional<std::vector<SaveDataAchievement>> readAchievements(const std::string& text,
                                                                 const std::vector<SaveDataAchievement>& defaults) {
    auto j = parse(text);
    if (!j || !j->is_array()) return std::nullopt;
    std::vector<SaveDataAchievement> out = defaults;
    // Elements beyond the defaults are not even type-checked, so they cannot cause a refusal.
    for (std::size_t i = 0; i < j->size() && i < out.size(); ++i) {
        const json& e = (*j)[i];
        if (e.is_null()) continue;
        if (!e.is_object()) return std::nullopt;
        auto level = storedInt(e, "currentLevel");
        auto number = storedInt(e, "currentNumber");
        auto pass = storedBool(e, "pass");
        if (!level || !number || !pass) return std::nullopt;
        // Filled by position, so the order must match the member order of SaveDataAchievement.
        out[i] = {*level, *number, *pass};
    }
    return out;
}

std::string writeHeroFlags(const HeroData& table, const std::vector<SaveHero>& heroes) {
    json j = json::object();
    for (auto& [key, kind] : kKinds) {
        json list = json::array();
        // Each pair becomes a two-element array; readHeroFlags takes index 0 as owned and index 1
        // as worn.
        for (auto& a : table.accessories(kind)) list.push_back({a.isUnlock, a.isSelected});
        j[key] = std::move(list);
    }
    json owned = json::array();
    for (auto& h : heroes) owned.push_back(h.unlock);
    j["Hero"] = std::move(owned);
    return j.dump();
}

bool readHeroFlags(const std::string& text, HeroData& table, std::vector<SaveHero>& heroes) {
    auto j = parse(text);
    if (!j || !j->is_object()) return false;
    // Checked whole first, so that a broken value changes nothing.
    for (auto& [key, kind] : kKinds) {
        auto it = j->find(key);
        // A kind missing from the text is allowed and leaves that kind's flags as they are.
        if (it == j->end()) continue;
        if (!it->is_array()) return false;
        // Entries past the table's length are checked as well, so one bad pair anywhere refuses
        // the text.
        for (auto& pair : *it)
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_boolean() || !pair[1].is_boolean()) return false;
    }
    auto owned = j->find("Hero");
    if (owned != j->end()) {
        if (!owned->is_array()) return false;
        for (auto& h : *owned)
            if (!h.is_boolean()) return false;
    }
    for (auto& [key, kind] : kKinds) {
        auto it = j->find(key);
        if (it == j->end()) continue;
        auto& list = table.accessories(kind);
        for (std::size_t i = 0; i < it->size() && i < list.size(); ++i) {
            list[i].isUnlock = (*it)[i][0].get<bool>();
            list[i].isSelected = (*it)[i][1].get<bool>();
        }
    }
    // The iterator found during the check is still valid, because the parsed value has not been
    // modified since.
    if (owned != j->end())
        for (std::size_t i = 0; i < owned->size() && i < heroes.size(); ++i) heroes[i].unlock = (*owned)[i].get<bool>();
    return true;
}

std::string writeCastle(const std::vector<SaveCastle>& pieces) {
    json j = json::array();
    for (auto& p : pieces) j.push_back(p.unlock);
    return j.dump();
}

// An empty array is valid: it returns true and changes no piece.
bool readCastle(const std::string& text, std::vector<SaveCastle>& pieces) {
    auto j = parse(text);
    if (!j || !j->is_array()) return false;
    for (auto& p : *j)
        if (!p.is_boolean()) return false;
    // With 20 stored flags and 27 pieces, pieces 0 to 19 are set and 20 to 26 keep their values.
    for (std::size_t i = 0; i < j->size() && i < pieces.size(); ++i) pieces[i].unlock = (*j)[i].get<bool>();
    return true;
}

}  // namespace datastore
