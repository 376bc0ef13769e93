#pragma once
#include <optional>
#include <string>
#include <vector>

#include "meta/HeroData.h"
#include "meta/SaveRecords.h"

// The stored forms of the game data store's lists. The readers take text from the settings
// store, which a broken write, an old version or a hand edit may have left in any shape: each
// either reads it whole or returns nullopt, never a half-read list, and never throws.
namespace datastore {

// "saveachievement": [{"currentLevel":1,"currentNumber":12,"pass":false},...], no white space.
std::string writeAchievements(const std::vector<SaveDataAchievement>& records);
// `defaults` with element i replaced by the stored element i where that is an object; null
// elements and elements past the defaults' count leave the defaults. A missing member reads as
// 0 or false. nullopt when the text is no JSON array of such elements.
std::optional<std::vector<SaveDataAchievement>> readAchievements(const std::string& text,
                                                                 const std::vector<SaveDataAchievement>& defaults);

// "savehero": the owned and worn flags of every accessory kind and the owned heroes, as the table
// last held them: {"Head":[[unlock,select],...],"Body":...,"Sword":...,"Skin":...,"Hero":[unlock,...]}.
std::string writeHeroFlags(const HeroData& table, const std::vector<SaveHero>& heroes);
// Copies the stored flags onto the table's entries (and `heroes`) by index; entries the text does not
// reach keep theirs. False, with nothing changed, when the text is not of that shape.
bool readHeroFlags(const std::string& text, HeroData& table, std::vector<SaveHero>& heroes);

// "savecastle": [true,false,...], one per castle piece.
std::string writeCastle(const std::vector<SaveCastle>& pieces);
bool readCastle(const std::string& text, std::vector<SaveCastle>& pieces);

}  // namespace datastore
