#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/DemoNetworkSettings.h"
#include "platform/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}

enum class DemoAdFormat { Banner, Interstitial, Rewarded };

// How a demo request was answered.
struct DemoAdAnswer {
    bool filled = false;
    int errorCode = 0;  // not 0: the request failed
    std::string message;
};

// A demo ad network inside the game: it answers requests after its latency with a creative, no
// fill or its error code (DemoAdNetworks settings), and shows its creatives with the engine's UI
// over everything else: a banner strip at the bottom, a full-screen interstitial with a close
// button, and a rewarded video whose countdown must run out before it pays. All its time is the
// engine's frame time, unscaled, so a paused game still lets an ad finish.
class DemoAdNetwork : public engine::Component {
public:
    std::string red = "Demo";  // the network it stands for: whose settings it serves and whose name it shows

    void Awake() override;
    void Update() override;

    DemoNetworkSettings settings() const { return DemoAdNetworks::state().forNetwork(red); }

    // The answer comes on a later frame, after the latency.
    void request(DemoAdFormat format, std::function<void(const DemoAdAnswer&)> answer);

    void showBanner();
    void hideBanner();
    bool bannerShown() const;

    // Full-screen creatives, one at a time: false (and nothing shown) while one is up.
    bool showInterstitial(std::function<void()> closed);
    // `earned` when the countdown runs out, then `closed` with whether it did.
    bool showRewarded(std::function<void()> earned, std::function<void(bool completed)> closed);
    bool fullScreenShown() const;
    // The close button: a video closed before its end pays nothing.
    void closeFullScreen();
    double videoSecondsLeft() const { return videoLeft_; }

private:
    struct Pending {
        double due;
        DemoAdFormat format;
        DemoAdAnswer answer;
        std::function<void(const DemoAdAnswer&)> call;
    };
    void build();
    void ensureBuilt();
    void showCountdown();
    void trace(const char* event, DemoAdFormat format, nlohmann::json more = nlohmann::json::object());

    double now_ = 0.0;
    std::vector<Pending> pending_;
    engine::GameObject* banner_ = nullptr;
    engine::GameObject* screen_ = nullptr;
    engine::GameObject* interCard_ = nullptr;
    engine::GameObject* videoCard_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Image* progress_ = nullptr;
    bool video_ = false;
    bool completed_ = false;
    double videoLength_ = 0.0;
    double videoLeft_ = 0.0;
    std::function<void()> earned_;
    std::function<void()> interClosed_;
    std::function<void(bool)> videoClosed_;
};
