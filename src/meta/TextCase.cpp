#include "meta/TextCase.h"

#include <cstdlib>
#include <memory>
#include <unicase.h>
#include <unistr.h>

std::string toUpperUtf8(const std::string& text) {
    if (text.empty()) return text;
    const auto* in = reinterpret_cast<const uint8_t*>(text.data());
    // Broken input is no text to case-map; it is shown as it came.
    if (u8_check(in, text.size())) return text;
    std::size_t length = 0;
    std::unique_ptr<uint8_t, decltype(&std::free)> out(u8_toupper(in, text.size(), "", nullptr, nullptr, &length),
                                                       &std::free);
    if (!out) return text;
    return std::string(reinterpret_cast<const char*>(out.get()), length);
}
