/*
 * Parses the input as JSON without throwing and hands only well-formed documents to the script
 * reader.
 */
#include <string>

#include "FuzzEntries.h"
#include "app/Script.h"

namespace fuzzing {

void parseScript(const std::uint8_t* data, std::size_t size) {
    auto j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded()) return;
    std::string error;
    app::parseScriptFile(j, error);
}

}  // namespace fuzzing
