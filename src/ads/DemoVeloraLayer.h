#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "ads/DemoAdNetwork.h"

// The demo network layer that the Velora adapter drives, shaped as that network's SDK is: one
// object started with a game identifier, placements loaded and shown by name ("video",
// "rewardedVideo", "banner"), readiness per placement, and a listener told when a placement is
// ready, fails, starts and finishes. Served by a DemoAdNetwork.
class DemoVeloraSdk {
public:
    enum class ErrorCode {
        NOT_INITIALIZED = 1,
        INITIALIZE_FAILED = 2,
        INVALID_ARGUMENT = 3,
        NO_FILL = 4,
        SHOW_ERROR = 5,
        INTERNAL_ERROR = 6,
    };
    enum class FinishState { FAILED, SKIPPED, COMPLETED };
    enum class BannerPosition { BOTTOM_CENTER };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void onReady(const std::string& placement) = 0;
        // `placement` names what failed, "" when it was no placement's.
        virtual void onError(ErrorCode error, const std::string& message, const std::string& placement) = 0;
        virtual void onStart(const std::string& placement) = 0;
        virtual void onFinish(const std::string& placement, FinishState result) = 0;
    };

    explicit DemoVeloraSdk(DemoAdNetwork& network) : network_(&network) {}

    void Initialize(const std::string& gameId, bool testMode);
    bool isInitialized() const { return initialized_; }
    bool testMode() const { return testMode_; }
    void AddListener(std::shared_ptr<Listener> listener) { listener_ = std::move(listener); }

    void Load(const std::string& placement);
    bool IsReady(const std::string& placement) const { return ready_.count(placement) > 0; }
    void Show(const std::string& placement);

    void SetBannerPosition(BannerPosition position) { bannerPosition_ = position; }
    void LoadBanner(const std::string& placement, std::function<void()> loaded,
                    std::function<void(const std::string& message)> error);
    void ShowBanner(const std::string& placement);
    void HideBanner();  // the banner stays loaded

private:
    void error(ErrorCode code, const std::string& message, const std::string& placement);
    static ErrorCode codeOf(const DemoAdAnswer& a);

    DemoAdNetwork* network_;
    std::shared_ptr<Listener> listener_;
    std::set<std::string> ready_;
    std::set<std::string> loading_;
    bool initialized_ = false;
    bool testMode_ = false;
    bool bannerLoaded_ = false;
    BannerPosition bannerPosition_ = BannerPosition::BOTTOM_CENTER;
};
