/*
 * Reads the hero table from JSON in two halves with different strictness. FromJson takes the four
 * accessory kinds in turn, with kindKey giving the list's key and accessories the vector to fill,
 * and gives up at the first missing list or unusable unlock mode. The hero entries that follow are
 * optional and forgiving. In both halves text, number and flag turn a missing or wrongly typed
 * value into an empty string, 0 or false, so such a value raises no error.
 */
#include "meta/HeroData.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

const char* kindKey(HeroData::TypeAccessory kind) {
    switch (kind) {
        case HeroData::TypeAccessory::HEAD: return "HeadAccessories";
        case HeroData::TypeAccessory::BODY: return "BodyAccessories";
        case HeroData::TypeAccessory::SWORD: return "SwordAccessories";
        case HeroData::TypeAccessory::TEXTURE: return "SkinAccessories";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an int.
    return "HeadAccessories";
}

// The match is exact and case-sensitive, so "coin" gives nullopt. So does a non-string, including
// the null that callers pass when the key is absent.
std::optional<HeroData::TypeUnlock> unlockKind(const json& j) {
    static const std::pair<const char*, HeroData::TypeUnlock> names[] = {{"DAILYREWARD", HeroData::TypeUnlock::DAILYREWARD},
                                                                          {"COIN", HeroData::TypeUnlock::COIN},
                                                                          {"FREE", HeroData::TypeUnlock::FREE},
                                                                          {"SPECIAL", HeroData::TypeUnlock::SPECIAL}};
    if (!j.is_string()) return std::nullopt;
    for (auto& [name, value] : names)
        if (j.get<std::string>() == name) return value;
    return std::nullopt;
}

std::string text(const json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number written with a fraction part, even 12.0, is not an integer to the JSON library and
// reads as 0.
int number(const json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_number_integer() ? it->get<int>() : 0;
}

bool flag(const json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

std::vector<HeroData::Accessory>& HeroData::accessories(TypeAccessory kind) {
    switch (kind) {
        case TypeAccessory::HEAD: return HeadAccessories;
        case TypeAccessory::BODY: return BodyAccessories;
        case TypeAccessory::SWORD: return SwordAccessories;
        case TypeAccessory::TEXTURE: return SkinAccessories;
    }
    return HeadAccessories;
}

const std::vector<HeroData::Accessory>& HeroData::accessories(TypeAccessory kind) const {
    // The cast only lets both overloads share one switch; the result goes back out as const.
    return const_cast<HeroData&>(*this).accessories(kind);
}

std::optional<HeroData> HeroData::FromJson(const json& j, std::string& error) {
    if (!j.is_object()) {
        error = "the hero table is not a JSON object";
        return std::nullopt;
    }
    HeroData out;
    for (auto kind : {TypeAccessory::HEAD, TypeAccessory::BODY, TypeAccessory::SWORD, TypeAccessory::TEXTURE}) {
        auto list = j.find(kindKey(kind));
        if (list == j.end() || !list->is_array()) {
            error = std::string("the hero table has no list \"") + kindKey(kind) + "\"";
            return std::nullopt;
        }
        for (auto& entry : *list) {
            // The object test has to come first, because value() throws on a JSON value that is
            // not an object.
            auto unlock = entry.is_object() ? unlockKind(entry.value("typeUnlock", json())) : std::nullopt;
            if (!unlock) {
                error = std::string("an entry of \"") + kindKey(kind) + "\" has no typeUnlock of DAILYREWARD, COIN, FREE or SPECIAL";
                return std::nullopt;
            }
            // No entry is skipped here, since a bad one ends the whole parse, so an index always
            // equals the entry's place in the JSON list.
            out.accessories(kind).push_back(
                {kind, text(entry, "name"), *unlock, number(entry, "price"), flag(entry, "isSelected"), flag(entry, "isUnlock")});
        }
    }
    if (auto list = j.find("infos"); list != j.end() && list->is_array()) {
        for (auto& entry : *list) {
            // A skipped entry moves the later ones up: of {A}, 5, {B}, B ends at index 1.
            if (!entry.is_object()) continue;
            // Here an unknown unlock mode becomes COIN instead of failing the parse.
            Info info{text(entry, "itemName"), text(entry, "nameSkin"), text(entry, "nameSkinSword"),
                      unlockKind(entry.value("typeUnlock", json())).value_or(TypeUnlock::COIN), number(entry, "price"),
                      text(entry, "itemHead"), text(entry, "itemBody"), text(entry, "itemSword"), text(entry, "itemTexture")};
            out.infos.push_back(std::move(info));
        }
    }
    return out;
}
