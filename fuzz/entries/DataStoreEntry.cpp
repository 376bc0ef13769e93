/*
 * Runs one input through three readers of stored lists in turn, and traps if the achievements or
 * castle list changes length.
 */
#include <string>
#include <vector>

#include "FuzzEntries.h"
#include "meta/DataStoreJson.h"

namespace fuzzing {

void readDataStore(const std::uint8_t* data, std::size_t size) {
    // The explicit size keeps zero bytes and needs no terminator.
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto records = datastore::readAchievements(text, std::vector<SaveDataAchievement>(5));
    // Text that yields no records passes.
    if (records && records->size() != 5) __builtin_trap();  // a read keeps the table's count
    HeroData table;
    table.HeadAccessories.resize(3);
    table.SkinAccessories.resize(15);
    std::vector<SaveHero> heroes(3);
    datastore::readHeroFlags(text, table, heroes);
    std::vector<SaveCastle> castle(27);
    datastore::readCastle(text, castle);
    // Checked whether or not the text could be read.
    if (castle.size() != 27) __builtin_trap();
}

}  // namespace fuzzing
