#pragma once
#include <string>

// A text in English and Spanish, as the game's tables hold their names and descriptions. The
// language is the device's, asked each time a text is chosen: Spanish devices read `es`, every
// other language reads `en`.
struct String_lang {
    std::string en;
    std::string es;

    static bool deviceSpeaksSpanish();  // of the running engine's device; false with none

    std::string GetString() const;
    // The chosen text with every `str_to_change` replaced by `str_to_replace` ("xx" by a goal).
    std::string Replace(const std::string& str_to_change, const std::string& str_to_replace) const;

    // The text for a language code ("es", "en", "fr", ...), as GetString chooses it.
    const std::string& forLanguage(const std::string& language) const { return language == "es" ? es : en; }
};
