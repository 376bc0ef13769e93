/*
 * Passes each libFuzzer input unchanged to the data store entry.
 */
#include "../entries/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::readDataStore(data, size);
    return 0;
}
