/*
 * Picks one of two texts by the device's language, falling back to English when no engine runs.
 */
#include "meta/String_lang.h"

#include "platform/Device.h"
#include "platform/Engine.h"

bool String_lang::deviceSpeaksSpanish() {
    engine::Engine* e = engine::Engine::current();
    return e && e->device().language() == "es";
}

std::string String_lang::GetString() const { return deviceSpeaksSpanish() ? es : en; }

std::string String_lang::Replace(const std::string& str_to_change, const std::string& str_to_replace) const {
    std::string out = GetString();
    // An empty pattern is found at every position, so the loop would never end.
    if (str_to_change.empty()) return out;
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (std::size_t at = out.find(str_to_change); at != std::string::npos;
         at = out.find(str_to_change, at + str_to_replace.size()))
        out.replace(at, str_to_change.size(), str_to_replace);
    return out;
}
