/*
 * Declares the shared store of collection data as an engine component that other code reaches
 * through Instance(). Parsed tables sit beside vectors of saved records, and the two are matched
 * by index, so an entry's position is its identity in the stored text. The accessory functions
 * come in two layers: general ones that take a Kind, and inline wrappers that fix the kind and
 * forward.
 */
#pragma once
#include <string>
#include <vector>

#include "meta/DataAchievement.h"
#include "meta/DataWorlds.h"
#include "meta/HeroData.h"
#include "meta/SaveRecords.h"
#include "platform/Component.h"
#include "platform/Engine.h"

namespace engine {
// A forward declaration is enough here, since Register only takes a reference.
class ComponentRegistry;
}

// The store of the collection data: which accessories exist, are owned and are worn, the
// achievements' progress, the castle's pieces and a few saved counters (DataParam). One lives for
// the whole run: the first made keeps its place, a later copy removes itself.
class DataController : public engine::Component {
public:
    // Asks the engine on each call and caches nothing here, so a caller gets whichever store the
    // engine holds at that moment.
    static DataController* Instance() { return engine::service<DataController>(); }

    // Castle flags are stored by position, so a piece must keep its index for earlier saves to go
    // on meaning the same piece.
    static constexpr int kCastlePieces = 27;
    // The tables' resource paths under the assets.
    static constexpr const char* kHeroData = "data/HeroData";
    static constexpr const char* kDataAchievement = "data/DataAchievement";
    static constexpr const char* kDataWorlds = "data/DataWorlds";

    // The owned and worn flags of accessories live in this table's own entries, where
    // readHeroFlags writes them. Replacing the table drops them, so stored flags have to be read
    // in after the table is loaded.
    HeroData heroData;
    DataAchievement dataAchievement;
    DataWorlds dataWorlds;
    std::vector<SaveAccHead> saveAccHeads;
    std::vector<SaveAccBody> saveAccBodys;
    std::vector<SaveAccSword> saveAccSwords;
    std::vector<SaveAccSkin> saveAccSkins;
    // readHeroFlags fills only elements that already exist; with an empty list the stored hero
    // flags are passed over without an error.
    std::vector<SaveHero> savehero;
    // readAchievements takes its length from the defaults it is given, not from the stored text.
    std::vector<SaveDataAchievement> saveDataAchievement;
    std::vector<SaveCastle> saveCastle;
    int currentLevel = 0;    // the tier the last DoAchievment worked on
    bool checkAchi = false;  // the last CheckWarningAchievement

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    void LoadData();
    void SaveData();
    void LoadHero();
    void LoadAchievment();
    void LoadCastle();

    void DoAchievment(int index, int add);
    bool CheckWarningAchievement();

    bool isUnlockedDailyReward(int i) const;
    void setUnlockedDailyReward(int i);

    using Kind = HeroData::TypeAccessory;
    // A change in how accessories are selected belongs in these general functions; the named
    // wrappers further down add no logic.
    void selectAcc(Kind kind, int index);
    void selectTemporalAcc(Kind kind, int index);
    std::string getSelectedAcc(Kind kind) const;
    std::string getTemporalSelectedAcc(Kind kind) const;
    int getSelectedIndexAcc(Kind kind) const;
    int getTemporalSelectedIndexAcc(Kind kind) const;
    // Returns the list itself, not a copy, so edits by the caller change the store directly.
    // Growing the list can invalidate references to its elements.
    std::vector<SaveAcc>& saveAcc(Kind kind);
    const std::vector<SaveAcc>& saveAcc(Kind kind) const;

    void selectHeadAcc(int index) { selectAcc(Kind::HEAD, index); }
    void selectBodyAcc(int index) { selectAcc(Kind::BODY, index); }
    void selectSwordAcc(int index) { selectAcc(Kind::SWORD, index); }
    // The skin wrappers use Kind::TEXTURE; the same kind is stored under the key "Skin".
    void selectSkinAcc(int index) { selectAcc(Kind::TEXTURE, index); }
    void selectTemporalHeadAcc(int index) { selectTemporalAcc(Kind::HEAD, index); }
    void selectTemporalBodyAcc(int index) { selectTemporalAcc(Kind::BODY, index); }
    void selectTemporalSwordAcc(int index) { selectTemporalAcc(Kind::SWORD, index); }
    void selectTemporalSkinAcc(int index) { selectTemporalAcc(Kind::TEXTURE, index); }
    std::string getSelectedHeadAcc() const { return getSelectedAcc(Kind::HEAD); }
    std::string getSelectedBodyAcc() const { return getSelectedAcc(Kind::BODY); }
    std::string getSelectedSwordAcc() const { return getSelectedAcc(Kind::SWORD); }
    std::string getSelectedSkinAcc() const { return getSelectedAcc(Kind::TEXTURE); }
    std::string getTemporalSelectedHeadAcc() const { return getTemporalSelectedAcc(Kind::HEAD); }
    std::string getTemporalSelectedBodyAcc() const { return getTemporalSelectedAcc(Kind::BODY); }
    std::string getTemporalSelectedSwordAcc() const { return getTemporalSelectedAcc(Kind::SWORD); }
    std::string getTemporalSelectedSkinAcc() const { return getTemporalSelectedAcc(Kind::TEXTURE); }
    int getSelectedIndexHeadAcc() const { return getSelectedIndexAcc(Kind::HEAD); }
    int getSelectedIndexBodyAcc() const { return getSelectedIndexAcc(Kind::BODY); }
    int getSelectedIndexSwordAcc() const { return getSelectedIndexAcc(Kind::SWORD); }
    int getSelectedIndexSkinAcc() const { return getSelectedIndexAcc(Kind::TEXTURE); }
    int getTemporalSelectedIndexHeadAcc() const { return getTemporalSelectedIndexAcc(Kind::HEAD); }
    int getTemporalSelectedIndexBodyAcc() const { return getTemporalSelectedIndexAcc(Kind::BODY); }
    int getTemporalSelectedIndexSwordAcc() const { return getTemporalSelectedIndexAcc(Kind::SWORD); }
    int getTemporalSelectedIndexSkinAcc() const { return getTemporalSelectedIndexAcc(Kind::TEXTURE); }

    static void Register(engine::ComponentRegistry& r);

private:
    void loadTables();
    // Starts false, so a duplicate can be told apart from the store when it is torn down.
    bool claimed_ = false;  // this copy is the store
};
