/*
 * Cuts the device's country and language down to two-character codes through one shared helper,
 * whose flag picks the case.
 */
#include "ads/DeviceLocale.h"

#include "platform/Device.h"
#include "platform/Engine.h"

namespace ads {

namespace {

std::string firstTwo(std::string_view text, bool upper) {
    // "e" and empty text both give "00", while "es-ES" gives "ES" or "es" by the flag.
    if (text.size() < 2) return "00";
    std::string out(text.substr(0, 2));
    for (char& c : out) {
        // Only ASCII letters change; digits and other bytes pass through.
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::string paisFromLocale(std::string_view country) { return firstTwo(country, true); }
std::string idiomaFromLocale(std::string_view language) { return firstTwo(language, false); }

std::string getPaisAndroid(engine::Engine& engine) { return paisFromLocale(engine.device().country()); }
std::string getIdiomaAndroid(engine::Engine& engine) { return idiomaFromLocale(engine.device().language()); }

}  // namespace ads
