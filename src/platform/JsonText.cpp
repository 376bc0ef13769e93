/*
 * Turns outside text into a JSON value in two passes: a bracket scan for depth, then the library's
 * parser. Parser exceptions end here as an entry in the caller's error list and a nullopt.
 */
#include "platform/JsonText.h"

#include <algorithm>

namespace engine {

namespace {

// Line and column (both from 1) of the byte at `offset`.
std::string where(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where the nesting first goes past the limit, if it does. Brackets inside strings do not count.
std::optional<std::size_t> tooDeep(const std::string& text) {
    // With a limit of 64, the 65th open bracket is the one returned. Stray closing brackets can
    // take this below zero; the parser refuses such text afterwards.
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> parseJsonText(const std::string& text, const std::string& file,
                                            std::vector<PrefabError>& errors) {
    // Comes before parsing, so that no value nested too deep is ever built.
    if (auto at = tooDeep(text)) {
        errors.push_back({file, "", "",
                          "not valid JSON at " + where(text, *at) + ": values nest deeper than " +
                              std::to_string(kMaxJsonDepth) + " levels"});
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's text repeats the place; keep only what is wrong.
        std::string what = e.what();
        // Searches from "parse error" on, past the bracketed id, for the colon that ends the
        // library's own place.
        std::size_t colon = what.find(": ", what.find("parse error"));
        what = colon == std::string::npos ? "syntax error" : what.substr(colon + 2);
        // The library counts bytes from 1 and where() from 0.
        std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
        errors.push_back({file, "", "", "not valid JSON at " + where(text, at) + ": " + what});
    } catch (const nlohmann::json::exception& e) {
        // Other exceptions, such as a number out of range, carry no byte position; only the
        // bracketed id is cut off.
        std::string what = e.what();
        std::size_t close = what.find("] ");
        errors.push_back({file, "", "", "not valid JSON: " + (close == std::string::npos ? what : what.substr(close + 2))});
    }
    return std::nullopt;
}

std::string shortDump(const nlohmann::json& value) {
    constexpr std::size_t kLimit = 80;
    // Bad UTF-8 is replaced, since by default dump would throw while an error is being reported.
    std::string s = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (s.size() > kLimit) s = s.substr(0, kLimit) + "...";
    return s;
}

}  // namespace engine
