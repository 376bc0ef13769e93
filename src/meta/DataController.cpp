/*
 * Holds the player's accessories, achievements and castle in memory between one load at the start
 * and the saves made when the app is paused or loses focus. Loading reads the tables first, lays
 * the stored flags over the hero table, and then builds the accessory lists from it. Saving goes
 * the other way: the lists are copied back into the table, which is then written with the rest.
 * The select and achievement methods change memory only, so their results reach the settings with
 * the next SaveData.
 */
#include "meta/DataController.h"

#include <algorithm>

#include "meta/DataParam.h"
#include "meta/DataStoreJson.h"
#include "platform/ComponentRegistry.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "play/Singletons.h"
#include "play/Utils.h"

namespace {

using Kind = HeroData::TypeAccessory;
// LoadHero and SaveData both walk this list; a kind left out would have neither its list built nor
// its choices saved.
constexpr Kind kKinds[] = {Kind::HEAD, Kind::BODY, Kind::SWORD, Kind::TEXTURE};

// The daily gift's two outfits: body, sword and skin entries.
struct Outfit {
    int body, sword, skin;
};
// Gift 1 is the first row, gift 2 the second. The skin numbers are also the ones
// isUnlockedDailyReward looks up.
constexpr Outfit kDailyOutfits[] = {{7, 12, 11}, {8, 13, 12}};

template <class F> void forIndex(std::vector<SaveAcc>& list, int index, F&& f) {
    if (index >= 0 && index < static_cast<int>(list.size())) f(list[static_cast<std::size_t>(index)]);
}

}  // namespace

void DataController::Awake() {
    // An instance that fails the claim leaves claimed_ unset, so it loads nothing, never saves
    // over the holder's data and withdraws nothing when destroyed.
    if (!play::claimLongLived(*this)) return;
    claimed_ = true;
    // The store's start switches the developer log off for the rest of the app; faults still print.
    engine().log().enabled = false;
    LoadData();
}

void DataController::OnDestroy() {
    if (claimed_) engine().services().withdraw(*this);
}

void DataController::OnApplicationPause(bool paused) {
    if (paused && claimed_) SaveData();
}

void DataController::OnApplicationFocus(bool focused) {
    if (!focused && claimed_) SaveData();
}

// The tables load independently: a missing or malformed one is reported and its member keeps what
// it held, while the others still load.
void DataController::loadTables() {
    auto& resources = engine().resources();
    std::string error;
    if (auto j = resources.loadJson(kHeroData)) {
        if (auto t = HeroData::FromJson(*j, error)) heroData = std::move(*t);
        else engine().log().error(std::string(kHeroData) + ": " + error);
    } else {
        resources.reportMissing(kHeroData, "table");
    }
    if (auto j = resources.loadJson(kDataAchievement)) {
        if (auto t = DataAchievement::FromJson(*j, error)) dataAchievement = std::move(*t);
        else engine().log().error(std::string(kDataAchievement) + ": " + error);
    } else {
        resources.reportMissing(kDataAchievement, "table");
    }
    if (auto j = resources.loadJson(kDataWorlds)) {
        if (auto t = DataWorlds::FromJson(*j, error)) dataWorlds = std::move(*t);
        else engine().log().error(std::string(kDataWorlds) + ": " + error);
    } else {
        resources.reportMissing(kDataWorlds, "table");
    }
}

void DataController::LoadData() {
    loadTables();
    auto& s = engine().settings();
    auto& p = DataParam::state();
    // "totalcoin" is only a copy written by SaveData: the coins are read from the progress store's
    // own key, which every payment updates at once, so a copy older than a kill never replaces them.
    p.currentHero = s.GetInt(DataParam::CURRENTHERO, 0);
    p.firsttime = s.GetInt(DataParam::FIRSTTIME, 0);
    p.currentHead = s.GetInt(DataParam::CURRENTHEAD, 0);
    p.currentBody = s.GetInt(DataParam::CURRENTBODY, 0);
    p.currentSword = s.GetInt(DataParam::CURRENTSWORD, 0);
    p.currentSkin = s.GetInt(DataParam::CURRENTSKIN, 0);
    // The owned and worn flags of the last run go into the table before the lists are built from it.
    std::string hero = s.GetString(DataParam::SAVEHERO, "");
    // One record per hero in the table must exist before the stored flags are read into them.
    savehero.assign(heroData.infos.size(), SaveHero{});
    if (!hero.empty() && !datastore::readHeroFlags(hero, heroData, savehero))
        engine().log().error("the stored \"savehero\" is unreadable: the accessories start as the table has them");
    LoadHero();
    LoadAchievment();
    LoadCastle();
}

// Rebuilds the accessory lists from the hero table, so anything that should show in them has to be
// in the table first. The worn accessory also starts as the temporary choice.
void DataController::LoadHero() {
    for (Kind kind : kKinds) {
        auto& list = saveAcc(kind);
        list.clear();
        for (auto& a : heroData.accessories(kind)) {
            using U = HeroData::TypeUnlock;
            bool special = a.typeUnlock == U::DAILYREWARD || a.typeUnlock == U::SPECIAL;
            // Coin items show even while locked, free ones stay hidden, and the other types show
            // only once owned. The first entry of each kind is made visible after the loop
            // whatever its type.
            bool visible = a.typeUnlock == U::COIN ? true : a.typeUnlock == U::FREE ? false : a.isUnlock;
            list.push_back({a.isUnlock, a.isSelected, a.isSelected, visible, special});
        }
        // Every player owns, and sees, the first accessory of each kind.
        if (!list.empty()) list.front().unlock = list.front().visible = true;
    }
    // Resizing keeps the records already read from the store and adds blank ones only where the
    // table has more heroes.
    savehero.resize(heroData.infos.size());
    if (!savehero.empty()) savehero.front().unlock = true;
}

void DataController::LoadAchievment() {
    // Blank records, one per achievement, are the starting point and remain in place when nothing
    // is stored or the text cannot be read.
    saveDataAchievement.assign(dataAchievement.infos.size(), SaveDataAchievement{});
    std::string stored = engine().settings().GetString(DataParam::SAVEACHIEVEMENT, "");
    if (stored.empty()) return;
    if (auto read = datastore::readAchievements(stored, saveDataAchievement)) saveDataAchievement = std::move(*read);
    else engine().log().error("the stored \"saveachievement\" is unreadable: the achievements start again from zero");
}

void DataController::LoadCastle() {
    DataParam::state().currentLevelCastle = engine().settings().GetInt(DataParam::CURRENTLEVELCASTLE, 0);
    saveCastle.assign(kCastlePieces, SaveCastle{});
    std::string stored = engine().settings().GetString(DataParam::SAVECASTLE, "");
    if (!stored.empty() && !datastore::readCastle(stored, saveCastle)) {
        // readCastle works directly on the list, so after a failure the list is blanked again
        // rather than kept half filled.
        saveCastle.assign(kCastlePieces, SaveCastle{});
        engine().log().error("the stored \"savecastle\" is unreadable: the castle starts unbuilt");
    }
}

void DataController::SaveData() {
    for (Kind kind : kKinds) {
        auto& list = saveAcc(kind);
        auto& table = heroData.accessories(kind);
        // writeHeroFlags takes the table, not the lists, so the current flags must be copied over
        // before it runs. Both sizes bound the loop, as the two may differ in length.
        for (std::size_t i = 0; i < list.size() && i < table.size(); ++i) {
            table[i].isSelected = list[i].select;
            table[i].isUnlock = list[i].unlock;
        }
    }
    auto& s = engine().settings();
    auto& p = DataParam::state();
    Utils::Batch together;  // one save: a kill keeps all of these or none
    s.SetString(DataParam::SAVEACHIEVEMENT, datastore::writeAchievements(saveDataAchievement));
    s.SetInt(DataParam::CURRENTHERO, p.currentHero);
    s.SetInt(DataParam::CURRENTLEVELCASTLE, p.currentLevelCastle);
    s.SetInt(DataParam::TOTALCOIN, Utils::state().currentCoin);
    s.SetInt(DataParam::FIRSTTIME, p.firsttime);
    s.SetInt(DataParam::CURRENTHEAD, p.currentHead);
    s.SetInt(DataParam::CURRENTBODY, p.currentBody);
    s.SetInt(DataParam::CURRENTSWORD, p.currentSword);
    s.SetInt(DataParam::CURRENTSKIN, p.currentSkin);
    s.SetString(DataParam::SAVEHERO, datastore::writeHeroFlags(heroData, savehero));
    s.SetString(DataParam::SAVECASTLE, datastore::writeCastle(saveCastle));
    s.Save();
}

// Adds to an achievement's count and marks it passed when the current tier's goal is reached: with
// a goal of 10, a count of 8 and 3 more give 11 and a pass. While pass is set, further calls count
// nothing. An unknown index or an achievement without tiers is ignored.
void DataController::DoAchievment(int index, int add) {
    if (index < 0 || index >= static_cast<int>(saveDataAchievement.size()) ||
        index >= static_cast<int>(dataAchievement.infos.size()))
        return;
    auto& record = saveDataAchievement[static_cast<std::size_t>(index)];
    auto& tiers = dataAchievement.infos[static_cast<std::size_t>(index)].contents;
    if (record.pass || tiers.empty()) return;
    // A count far past any goal stays at the largest int rather than wrapping to a negative one.
    long long sum = static_cast<long long>(record.currentNumber) + add;
    record.currentNumber = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    int last = static_cast<int>(tiers.size()) - 1;
    // A record beyond the last tier is measured against the last one: with 3 tiers, level 3
    // becomes index 2.
    currentLevel = std::clamp(record.currentLevel, 0, last);
    if (record.currentNumber >= tiers[static_cast<std::size_t>(currentLevel)].numberRequire) record.pass = true;
}

// True while at least one achievement is marked passed; the answer is also kept in checkAchi.
bool DataController::CheckWarningAchievement() {
    checkAchi = std::any_of(saveDataAchievement.begin(), saveDataAchievement.end(),
                            [](const SaveDataAchievement& r) { return r.pass; });
    return checkAchi;
}

// The skin stands for the whole outfit, since setUnlockedDailyReward opens body, sword and skin
// together. Any i other than 1 asks about the second outfit.
bool DataController::isUnlockedDailyReward(int i) const {
    std::size_t skin = i == 1 ? 11 : 12;
    return skin < heroData.SkinAccessories.size() && heroData.SkinAccessories[skin].isUnlock;
}

// The pieces are opened in the hero table, and LoadHero then carries them into the lists. An i
// other than 1 or 2 opens nothing, but the lists are still rebuilt.
void DataController::setUnlockedDailyReward(int i) {
    if (i == 1 || i == 2) {
        const Outfit& o = kDailyOutfits[i - 1];
        auto own = [](std::vector<HeroData::Accessory>& list, int index) {
            if (index < static_cast<int>(list.size())) list[static_cast<std::size_t>(index)].isUnlock = true;
        };
        own(heroData.BodyAccessories, o.body);
        own(heroData.SwordAccessories, o.sword);
        own(heroData.SkinAccessories, o.skin);
    }
    LoadHero();
}

std::vector<SaveAcc>& DataController::saveAcc(Kind kind) {
    switch (kind) {
        case Kind::HEAD: return saveAccHeads;
        case Kind::BODY: return saveAccBodys;
        case Kind::SWORD: return saveAccSwords;
        case Kind::TEXTURE: return saveAccSkins;
    }
    // Reached only by a value outside the four kinds; the head list then serves, so that a
    // reference can be returned.
    return saveAccHeads;
}

const std::vector<SaveAcc>& DataController::saveAcc(Kind kind) const {
    // Shares the switch above; dropping const is sound here because that method only picks a
    // member and changes nothing.
    return const_cast<DataController&>(*this).saveAcc(kind);
}

void DataController::selectAcc(Kind kind, int index) {
    auto& list = saveAcc(kind);
    // The index is checked before the old choice is cleared, so a bad one leaves the worn
    // accessory as it was.
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    for (auto& r : list) r.select = false;
    // Wearing an accessory also makes it owned.
    forIndex(list, index, [](SaveAcc& r) { r.select = r.unlock = true; });
    auto& p = DataParam::state();
    switch (kind) {
        case Kind::HEAD: p.currentHead = index; break;
        case Kind::BODY: p.currentBody = index; break;
        case Kind::SWORD: p.currentSword = index; break;
        case Kind::TEXTURE: p.currentSkin = index; break;
    }
}

// Moves only the temporary mark: the worn accessory, ownership and the current indices in
// DataParam stay as they are.
void DataController::selectTemporalAcc(Kind kind, int index) {
    auto& list = saveAcc(kind);
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    for (auto& r : list) r.temporalSelect = false;
    forIndex(list, index, [](SaveAcc& r) { r.temporalSelect = true; });
}

// The first marked entry wins, and 0 is returned when none is marked or the list is empty, so 0
// alone does not prove a choice.
int DataController::getSelectedIndexAcc(Kind kind) const {
    auto& list = saveAcc(kind);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].select) return static_cast<int>(i);
    return 0;
}

int DataController::getTemporalSelectedIndexAcc(Kind kind) const {
    auto& list = saveAcc(kind);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].temporalSelect) return static_cast<int>(i);
    return 0;
}

std::string DataController::getSelectedAcc(Kind kind) const {
    auto& table = heroData.accessories(kind);
    auto i = static_cast<std::size_t>(getSelectedIndexAcc(kind));
    // With an empty table the index is still 0, and the size check turns that into an empty name.
    return i < table.size() ? table[i].name : std::string();
}

std::string DataController::getTemporalSelectedAcc(Kind kind) const {
    auto& table = heroData.accessories(kind);
    auto i = static_cast<std::size_t>(getTemporalSelectedIndexAcc(kind));
    return i < table.size() ? table[i].name : std::string();
}

void DataController::Register(engine::ComponentRegistry& r) { r.add<DataController>("DataController"); }
