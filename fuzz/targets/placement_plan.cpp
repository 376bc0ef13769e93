/*
 * Passes each libFuzzer input unchanged to the placement plan entry.
 */
#include "../entries/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::readPlacementPlan(data, size);
    return 0;
}
