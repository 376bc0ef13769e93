#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace app {

// Outside text (a flag's value, a script's key, a file name) in double quotes for a one-line
// message: a line break or other control character in it is written as an escape, so the
// message stays one line whatever it quotes.
inline std::string inQuotes(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '"' || c == '\\') out += std::string("\\") + c;
        else if (u < 0x20 || u == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else out += c;
    }
    return out + "\"";
}

}  // namespace app
