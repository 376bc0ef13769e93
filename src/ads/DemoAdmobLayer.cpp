/*
 * Offers banner, interstitial and rewarded ads over the demo network, turning its answers into
 * each ad's callbacks. A queued request holds only a weak pointer, so an ad dropped before its
 * answer is skipped, while an ad on screen is held by its close callback until it ends. The ads
 * must therefore be owned by a shared_ptr.
 */
#include "ads/DemoAdmobLayer.h"

#include <utility>

namespace demo_admob {

namespace {
// Calling an empty std::function throws, so events nobody listens to are skipped here.
template <class F, class... A> void fire(const F& f, A&&... a) {
    if (f) f(std::forward<A>(a)...);
}
}  // namespace

void Initialize(DemoAdNetwork& network, std::function<void()> completed) {
    // The request serves only for its delay: the answer is ignored, so completion is reported even
    // on no fill or an error.
    network.request(DemoAdFormat::Banner, [completed = std::move(completed)](const DemoAdAnswer&) {
        if (completed) completed();
    });
}

BannerView::BannerView(DemoAdNetwork& network, std::string adUnitId, AdPosition)
    : network_(&network), adUnit_(std::move(adUnitId)) {}

void BannerView::LoadAd(const AdRequest& request) {
    request_ = request;
    std::weak_ptr<BannerView> self = weak_from_this();
    network_->request(DemoAdFormat::Banner, [self](const DemoAdAnswer& a) {
        auto view = self.lock();
        // Without the destroyed_ test, an answer arriving after Destroy would bring the banner
        // back.
        if (!view || view->destroyed_) return;
        if (a.filled) {
            view->network_->showBanner();
            fire(view->OnAdLoaded);
        } else {
            fire(view->OnAdFailedToLoad, a.errorCode ? a.message : std::string("No fill"));
        }
    });
}

void BannerView::Destroy() {
    destroyed_ = true;
    network_->hideBanner();
}

InterstitialAd::InterstitialAd(DemoAdNetwork& network, std::string adUnitId)
    : network_(&network), adUnit_(std::move(adUnitId)) {}

void InterstitialAd::LoadAd(const AdRequest& request) {
    request_ = request;
    // A reload makes the ad unready at once, so Show does nothing until the new answer arrives.
    loaded_ = false;
    std::weak_ptr<InterstitialAd> self = weak_from_this();
    network_->request(DemoAdFormat::Interstitial, [self](const DemoAdAnswer& a) {
        auto ad = self.lock();
        if (!ad) return;
        ad->loaded_ = a.filled;
        if (a.filled) fire(ad->OnAdLoaded);
        else fire(ad->OnAdFailedToLoad, a.errorCode ? a.message : std::string("No fill"));
    });
}

void InterstitialAd::Show() {
    if (!loaded_) return;
    // Used up by the attempt, so another Show needs a new LoadAd first.
    loaded_ = false;
    auto self = shared_from_this();
    if (network_->showInterstitial([self] { fire(self->OnAdClosed); })) fire(OnAdOpening);
}

RewardedAd::RewardedAd(DemoAdNetwork& network, std::string adUnitId)
    : network_(&network), adUnit_(std::move(adUnitId)) {}

void RewardedAd::LoadAd(const AdRequest& request) {
    request_ = request;
    loaded_ = false;
    std::weak_ptr<RewardedAd> self = weak_from_this();
    network_->request(DemoAdFormat::Rewarded, [self](const DemoAdAnswer& a) {
        auto ad = self.lock();
        // An answer that arrives after the ad was shown must not mark it loaded again.
        if (!ad || ad->shown_) return;
        ad->loaded_ = a.filled;
        if (a.filled) fire(ad->OnAdLoaded);
        else fire(ad->OnAdFailedToLoad, a.errorCode ? a.message : std::string("No fill"));
    });
}

void RewardedAd::Show() {
    // shown_ makes this ad good for one Show, unlike the interstitial, which can be loaded again.
    if (!loaded_ || shown_) {
        fire(OnAdFailedToShow, std::string("The ad is not ready"));
        return;
    }
    loaded_ = false;
    shown_ = true;
    auto self = shared_from_this();
    // The network pays before it closes, so OnUserEarnedReward comes ahead of OnAdClosed; the
    // completed flag is dropped because the reward has its own event.
    bool up = network_->showRewarded([self] { fire(self->OnUserEarnedReward); },
                                     [self](bool) { fire(self->OnAdClosed); });
    if (up) fire(OnAdOpening);
    else fire(OnAdFailedToShow, std::string("Another ad is on screen"));
}

}  // namespace demo_admob
