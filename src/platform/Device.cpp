/*
 * Answers the game's questions about the machine it runs on and passes requests on to SDL.
 * Language and country are settled at construction from the environment and then the
 * configuration, while the device id and the haptic device are looked up on first use and
 * remembered. Clipboard calls fall back to a string in memory without SDL video. Links and
 * vibrations also leave trace events, which headless runs get too.
 */
#include "platform/Device.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <SDL.h>

#include "platform/Engine.h"
#include "platform/Renderer.h"

namespace engine {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool twoLetters(std::string_view s) { return s.size() == 2 && isAsciiLetter(s[0]) && isAsciiLetter(s[1]); }

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string upperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

struct Locale {
    std::string language = "en";
    std::string country = "US";
};

// "language[_COUNTRY][.codeset][@modifier]", as in "es_AR.UTF-8"; "C", "POSIX" and anything
// without a two-letter language read as the default.
Locale parseLocale(std::string_view text) {
    Locale out;
    // With no codeset or modifier find_first_of gives npos and substr keeps the whole text;
    // "es_AR.UTF-8" becomes "es_AR".
    text = text.substr(0, text.find_first_of(".@"));
    std::size_t sep = text.find_first_of("_-");
    std::string_view language = text.substr(0, sep);
    if (!twoLetters(language)) return out;
    out.language = lowerAscii(language);
    // The npos test has to come first, since npos + 1 wraps to 0 and would read the language as
    // the country. A region that is not two letters keeps the default: "es_419" gives "es" and
    // "US".
    if (sep != std::string_view::npos && twoLetters(text.substr(sep + 1))) out.country = upperAscii(text.substr(sep + 1));
    return out;
}

// The POSIX order for the messages category: the first of these that is set decides.
std::string_view environmentLocale() {
    // A variable that is set but empty is passed over like an unset one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

// Accepts just the form newDeviceId() writes, so a truncated file or upper-case digits count as
// unreadable.
bool isHexId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// An identity, not a game draw: it must differ between installs, so it comes from the system's
// entropy rather than the seeded engine.random().
std::string newDeviceId() {
    std::random_device entropy;
    static const char* digits = "0123456789abcdef";
    std::string id;
    while (id.size() < 32) {
        unsigned value = entropy();
        // Takes the draw's lowest byte first and each byte's high digit first: 0x1234abcd adds
        // "cdab3412". Four 32-bit draws fill the 32 digits.
        for (int byte = 0; byte < 4 && id.size() < 32; ++byte, value >>= 8) {
            id += digits[(value >> 4) & 0xf];
            id += digits[value & 0xf];
        }
    }
    return id;
}

bool allowedLink(const std::string& url) {
    // Refuses spaces and control characters. The cast keeps bytes above 0x7f, as in UTF-8 text,
    // from comparing as negative and being refused too.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    std::size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = lowerAscii(std::string_view(url).substr(0, colon));
    std::string_view rest = std::string_view(url).substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "market") return !rest.empty();
    return false;
}

}  // namespace

Device::Device(Engine& engine) : engine_(engine) {
    Locale fromEnvironment = parseLocale(environmentLocale());
    language_ = fromEnvironment.language;
    country_ = fromEnvironment.country;
    const EngineConfig& config = engine_.config();
    // Each setting overrides its half of the locale on its own; a malformed one is logged and the
    // locale's value stays.
    if (!config.lang.empty()) {
        if (twoLetters(config.lang)) language_ = lowerAscii(config.lang);
        else engine_.log().error("ignored language \"" + config.lang + "\": expected two letters such as \"es\"");
    }
    if (!config.country.empty()) {
        if (twoLetters(config.country)) country_ = upperAscii(config.country);
        else engine_.log().error("ignored country \"" + config.country + "\": expected two letters such as \"AR\"");
    }
}

Device::~Device() {
    // The device must be closed before its subsystem shuts down; left to the member's own
    // destructor, it would close after SDL_QuitSubSystem.
    haptic_.reset();
    if (hapticSubsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void Device::HapticClose::operator()(_SDL_Haptic* haptic) const { SDL_HapticClose(haptic); }

const std::string& Device::deviceId() {
    if (deviceId_) return *deviceId_;
    const std::filesystem::path& dir = engine_.config().dataDir;
    if (dir.empty()) {
        engine_.log().error("no data folder: the device id will change on every run");
        // Kept in memory even without a folder, so the id at least stays the same for the rest of
        // the run.
        deviceId_ = newDeviceId();
        return *deviceId_;
    }
    std::filesystem::path file = dir / "device-id";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file);
        std::string stored;
        in >> stored;
        // A file that fails the test is not an error for the caller: the code below replaces it
        // with a new id.
        if (isHexId(stored)) {
            deviceId_ = stored;
            return *deviceId_;
        }
        engine_.log().error("device id file " + file.string() + " is unreadable; made a new identifier");
    }
    deviceId_ = newDeviceId();
    // Written aside and renamed, so a kill mid-write never leaves half an identifier.
    std::filesystem::path temp = file;
    // The temporary file is in the same folder, so the rename stays on one file system and
    // replaces the old file in one step.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << *deviceId_ << '\n';
        // Closing flushes the buffer, so a write that fails only then, as on a full disk, still
        // shows in the stream state tested next.
        out.close();
        if (!out) ec = std::make_error_code(std::errc::io_error);
    }
    if (!ec) std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        engine_.log().error("could not write device id file " + file.string() + "; the id will change on the next run");
    }
    return *deviceId_;
}

std::string Device::clipboard() const {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return clipboard_;
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL hands over an allocated string that the caller must free with SDL_free, which accepts
    // null.
    SDL_free(text);
    return out;
}

void Device::setClipboard(const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        clipboard_ = text;
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0)
        engine_.log().error(std::string("could not set the clipboard: ") + SDL_GetError());
}

bool Device::openUrl(const std::string& url) {
    if (!allowedLink(url)) {
        engine_.log().error("refused to open \"" + url + "\": only http, https and market links are opened");
        return false;
    }
    // Traced before the launch is tried, so the event records a permitted request and not its
    // success. Headless runs then report success without launching anything.
    engine_.trace().event("open_url", {{"url", url}});
    if (engine_.headless()) return true;
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine_.log().error("could not open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

bool Device::vibrate(int milliseconds) {
    // Headless calls leave hapticTried_ unset. Otherwise the search happens once, and a failure is
    // remembered as an empty haptic_.
    if (!hapticTried_ && !engine_.headless()) {
        hapticTried_ = true;
        hapticSubsystem_ = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
        if (hapticSubsystem_ && SDL_NumHaptics() > 0) {
            haptic_.reset(SDL_HapticOpen(0));
            // A device that cannot rumble is dropped at once, so a non-null haptic_ is ready for
            // SDL_HapticRumblePlay.
            if (haptic_ && SDL_HapticRumbleInit(haptic_.get()) != 0) haptic_.reset();
        }
    }
    // A negative duration is clamped to 0 before the unsigned cast, which would turn it into a
    // huge one; the trace keeps the number as passed.
    bool rumbled = haptic_ && SDL_HapticRumblePlay(haptic_.get(), 0.6f, static_cast<Uint32>(std::max(milliseconds, 0))) == 0;
    engine_.trace().event("vibrate", {{"ms", milliseconds}, {"rumble", rumbled}});
    return rumbled;
}

bool Device::captureScreen(const std::string& pngPath, int scale) { return engine_.renderer().screenshot(pngPath, scale); }

}  // namespace engine
