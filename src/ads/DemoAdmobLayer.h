#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "ads/DemoAdNetwork.h"

// The demo network layer that the AdMob adapter drives: banner views, interstitials and rewarded
// ads shaped as that network's objects are (load, show, destroy and their notifications), served
// by a DemoAdNetwork. An ad object lives while someone holds it; one being shown holds itself
// until it closes, so its closing is reported even after the adapter replaced it.
namespace demo_admob {

struct AdRequest {
    std::map<std::string, std::string> extras;  // "npa" = "1": non-personalised ads
    AdRequest& AddExtra(const std::string& key, const std::string& value) {
        extras[key] = value;
        return *this;
    }
};

enum class AdPosition { Bottom };

// Calls `completed` on a later frame, once the network is up.
void Initialize(DemoAdNetwork& network, std::function<void()> completed);

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(DemoAdNetwork& network, std::string adUnitId, AdPosition position);
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;

    // A loaded banner appears by itself.
    void LoadAd(const AdRequest& request);
    void Destroy();
    const AdRequest& lastRequest() const { return request_; }
    const std::string& adUnitId() const { return adUnit_; }

private:
    DemoAdNetwork* network_;
    std::string adUnit_;
    AdRequest request_;
    bool destroyed_ = false;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    InterstitialAd(DemoAdNetwork& network, std::string adUnitId);
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    void Show();  // once per loaded ad
    const AdRequest& lastRequest() const { return request_; }

private:
    DemoAdNetwork* network_;
    std::string adUnit_;
    AdRequest request_;
    bool loaded_ = false;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    RewardedAd(DemoAdNetwork& network, std::string adUnitId);
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const std::string& message)> OnAdFailedToShow;
    std::function<void()> OnUserEarnedReward;  // at most once per ad: when its video ran to the end
    std::function<void()> OnAdClosed;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    void Show();
    const AdRequest& lastRequest() const { return request_; }

private:
    DemoAdNetwork* network_;
    std::string adUnit_;
    AdRequest request_;
    bool loaded_ = false;
    bool shown_ = false;
};

}  // namespace demo_admob
