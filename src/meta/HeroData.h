#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The hero data table: the accessories of each kind and the hero entries, as the designers made
// them in "data/HeroData". An accessory's index in its kind's list is its index everywhere else.
struct HeroData {
    enum class TypeAccessory { HEAD = 0, BODY = 1, SWORD = 2, TEXTURE = 3 };
    enum class TypeUnlock { DAILYREWARD = 0, COIN = 1, FREE = 2, SPECIAL = 3 };

    struct Accessory {
        TypeAccessory type = TypeAccessory::HEAD;
        std::string name;  // how the presenters find its graphics
        TypeUnlock typeUnlock = TypeUnlock::COIN;
        int price = 0;     // coins
        bool isSelected = false;
        bool isUnlock = false;
    };
    struct Info {
        std::string itemName, nameSkin, nameSkinSword;  // skeleton skin names
        TypeUnlock typeUnlock = TypeUnlock::COIN;
        int price = 0;
        std::string itemHead, itemBody, itemSword, itemTexture;
    };

    std::vector<Accessory> HeadAccessories, BodyAccessories, SwordAccessories, SkinAccessories;
    std::vector<Info> infos;

    std::vector<Accessory>& accessories(TypeAccessory kind);
    const std::vector<Accessory>& accessories(TypeAccessory kind) const;

    // The table from its JSON; nullopt with `error` naming the first thing wrong.
    static std::optional<HeroData> FromJson(const nlohmann::json& j, std::string& error);
};
