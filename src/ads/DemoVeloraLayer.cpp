/*
 * Turns calls on named placements into requests to one DemoAdNetwork and reports the answers
 * through the listener. A placement moves from loading_ to ready_ when its request is filled, and
 * Show takes it out of ready_, so a further showing needs a new Load. Banners stay apart from
 * those sets: LoadBanner answers through its own callbacks and sets a flag that ShowBanner checks.
 * Initialize must have accepted a game identifier before Load or LoadBanner sends a request.
 */
#include "ads/DemoVeloraLayer.h"

#include <utility>

DemoVeloraSdk::ErrorCode DemoVeloraSdk::codeOf(const DemoAdAnswer& a) {
    // A nonzero code from the network passes through as it is; zero with no creative becomes
    // NO_FILL.
    return a.errorCode ? static_cast<ErrorCode>(a.errorCode) : ErrorCode::NO_FILL;
}

void DemoVeloraSdk::error(ErrorCode code, const std::string& message, const std::string& placement) {
    if (listener_) listener_->onError(code, message, placement);
}

void DemoVeloraSdk::Initialize(const std::string& gameId, bool testMode) {
    testMode_ = testMode;
    bool number = !gameId.empty() && gameId.find_first_not_of("0123456789") == std::string::npos;
    if (!number) {
        error(ErrorCode::INVALID_ARGUMENT, "the game identifier is not a number", "");
        return;
    }
    initialized_ = true;
}

void DemoVeloraSdk::Load(const std::string& placement) {
    if (!initialized_) {
        error(ErrorCode::NOT_INITIALIZED, "the SDK was not started", placement);
        return;
    }
    // A failed insert means a request is still out; a ready placement also returns here, without a
    // second onReady.
    if (ready_.count(placement) || !loading_.insert(placement).second) return;  // one load per placement at a time
    DemoAdFormat format = placement == "rewardedVideo" ? DemoAdFormat::Rewarded : DemoAdFormat::Interstitial;
    network_->request(format, [this, placement](const DemoAdAnswer& a) {
        // Taken out before the listener hears anything, so a handler can call Load again right
        // after a failure.
        loading_.erase(placement);
        if (!a.filled) {
            error(codeOf(a), a.message, placement);
            return;
        }
        ready_.insert(placement);
        if (listener_) listener_->onReady(placement);
    });
}

void DemoVeloraSdk::Show(const std::string& placement) {
    // erase returns how many names it removed, so one call both tests readiness and uses it up,
    // even when the network then refuses to show.
    if (!ready_.erase(placement)) {
        error(ErrorCode::SHOW_ERROR, "the placement is not ready", placement);
        return;
    }
    bool up = false;
    if (placement == "rewardedVideo") {
        up = network_->showRewarded(nullptr,
                                    [this, placement](bool done) {
                                        if (listener_)
                                            listener_->onFinish(placement, done ? FinishState::COMPLETED
                                                                                : FinishState::SKIPPED);
                                    });
    } else {
        up = network_->showInterstitial([this, placement] {
            if (listener_) listener_->onFinish(placement, FinishState::COMPLETED);
        });
    }
    // A refusal ends in onFinish with FAILED and no onStart.
    if (!up) {
        if (listener_) listener_->onFinish(placement, FinishState::FAILED);
        return;
    }
    if (listener_) listener_->onStart(placement);
}

void DemoVeloraSdk::LoadBanner(const std::string& placement, std::function<void()> loaded,
                               std::function<void(const std::string&)> onError) {
    if (!initialized_) {
        if (onError) onError("the SDK was not started");
        error(ErrorCode::NOT_INITIALIZED, "the SDK was not started", placement);
        return;
    }
    network_->request(DemoAdFormat::Banner, [this, placement, loaded = std::move(loaded),
                                             onError = std::move(onError)](const DemoAdAnswer& a) {
        if (!a.filled) {
            if (onError) onError(a.message);
            error(codeOf(a), a.message, placement);
            return;
        }
        bannerLoaded_ = true;
        if (loaded) loaded();
    });
}

void DemoVeloraSdk::ShowBanner(const std::string&) {
    if (bannerLoaded_) network_->showBanner();
}

void DemoVeloraSdk::HideBanner() { network_->hideBanner(); }
