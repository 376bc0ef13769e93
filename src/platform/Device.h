#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct _SDL_Haptic;

namespace engine {

class Engine;

// What the game asks of the phone it runs on: language and country, a per-install identifier,
// the clipboard, opening links and capturing the screen.
class Device {
public:
    explicit Device(Engine& engine);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Lower-case two letters ("es") and upper-case two letters ("AR"): from the runner's flags
    // when given, else from the locale (LC_ALL, LC_MESSAGES, LANG); "en" / "US" when unknown.
    const std::string& language() const { return language_; }
    const std::string& country() const { return country_; }

    // 32 hex digits, made once per data folder and kept in its "device-id" file.
    const std::string& deviceId();

    std::string clipboard() const;
    void setClipboard(const std::string& text);

    // Only http, https and market: links; anything else is refused. Headless, nothing is
    // launched and an "open_url" trace event is written instead.
    bool openUrl(const std::string& url);

    bool captureScreen(const std::string& pngPath, int scale = 1);  // `scale` times the logical size

    // A short rumble on the device's first haptic device. Every call is a "vibrate" trace event
    // that says whether anything rumbled; headless, or with no such device, nothing does.
    bool vibrate(int milliseconds);

private:
    Engine& engine_;
    std::string language_;
    std::string country_;
    std::optional<std::string> deviceId_;
    std::string clipboard_;  // when there is no SDL video to hold it
    struct HapticClose {
        void operator()(_SDL_Haptic* haptic) const;
    };
    std::unique_ptr<_SDL_Haptic, HapticClose> haptic_;
    bool hapticTried_ = false;  // looked for one once; a device plugged in later is not seen
    bool hapticSubsystem_ = false;
};

}  // namespace engine
