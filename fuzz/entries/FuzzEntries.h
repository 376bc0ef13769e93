#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What each fuzz target feeds its input to. The crash replay test calls the same functions, so an
// input kept from a crash is replayed exactly as the fuzzer ran it. None of them may crash, hang
// or leak, whatever the bytes.
namespace fuzzing {

// A level map's text, loaded as --check-levels loads a level, into an engine with the game's
// components registered; a level that loads is removed again.
void loadLevelMap(const std::uint8_t* data, std::size_t size);
// A template's text, copied once into the same kind of engine and removed again.
void copyTemplate(const std::uint8_t* data, std::size_t size);
// The bytes of a settings store file, opened and read as the game opens the player's store.
void openSettingsStore(const std::uint8_t* data, std::size_t size);
// A runner script's text, parsed only.
void parseScript(const std::uint8_t* data, std::size_t size);
// A stored value of the game data store's lists (achievements, accessories, castle), read as a
// restart reads it from the settings store.
void readDataStore(const std::uint8_t* data, std::size_t size);
// The body of an ad service's reply to the plan request, read as a placement plan.
void readPlacementPlan(const std::uint8_t* data, std::size_t size);

// The targets by name, as scripts/fuzz and the corpus folders name them.
struct Target {
    const char* name;
    void (*run)(const std::uint8_t*, std::size_t);
};
const std::vector<Target>& targets();

}  // namespace fuzzing
