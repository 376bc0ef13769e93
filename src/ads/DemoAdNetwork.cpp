/*
 * Simulates an ad network on the engine's frame clock. Requests wait in a queue until Update finds
 * them due, and the creatives are UI objects built once, on the first show, and then only switched
 * on and off. Both full-screen cards share one screen object, whose active state is what says that
 * an ad is up. Callbacks given to a show call are held until Update pays the reward or
 * closeFullScreen ends the ad.
 */
#include "ads/DemoAdNetwork.h"

#include "platform/UIBuild.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace {

// Over the play screen, its end panel and its loading overlay.
constexpr int kBannerOrder = 900;
// Higher than the banner's order, so a full-screen ad covers a banner that is still up.
constexpr int kFullScreenOrder = 1000;
constexpr Color kCream{1.f, 0.97f, 0.9f, 1.f};
constexpr Color kGold{1.f, 0.74f, 0.004f, 1.f};
constexpr Color kInk{0.17f, 0.11f, 0.08f, 1.f};

// The demo networks' pictures take no presses unless asked to.
engine::Image& adPicture(GameObject& o, const std::string& sprite, bool raycast = false) {
    return engine::picture(o, sprite, raycast);
}

GameObject& canvas(engine::Engine& e, const std::string& name, GameObject& parent, int order) {
    GameObject& c = e.CreateObject(name, &parent);
    c.AddComponent<engine::Canvas>().sortingOrder = order;
    c.AddComponent<engine::RectTransform>().stretch();
    return c;
}

// The picture of the game being advertised: the chest with its gems, as the levels show it.
void chestArt(engine::Engine& e, GameObject& card, Vec2 at, float scale) {
    // Sizes and offsets grow with scale while the centre stays at the given point: at scale 1.2
    // the glow is 360 wide and the lid sits 72 above the centre.
    adPicture(engine::uiObject(e, "demoAdGlow", card, {0.5f, 0.5f}, at, {300.f * scale, 300.f * scale}),
            "Images/InGame/Hazards/chest_glow");
    adPicture(engine::uiObject(e, "demoAdChest", card, {0.5f, 0.5f}, {at.x, at.y - 30.f * scale}, {220.f * scale, 150.f * scale}),
            "Images/InGame/Hazards/chest_body");
    adPicture(engine::uiObject(e, "demoAdLid", card, {0.5f, 0.5f}, {at.x, at.y + 60.f * scale}, {220.f * scale, 80.f * scale}),
            "Images/InGame/Hazards/chest_lid");
    const char* gems[] = {"gem_ruby", "gem_emerald", "gem_sapphire"};
    // The index less one puts the gems left, middle and right: at scale 1.2 they are at -96, 0 and
    // 96 from the centre.
    for (int i = 0; i < 3; ++i)
        adPicture(engine::uiObject(e, "demoAdGem", card, {0.5f, 0.5f},
                     {at.x + (static_cast<float>(i) - 1.f) * 80.f * scale, at.y + 140.f * scale},
                     {60.f * scale, 60.f * scale}),
                std::string("Images/InGame/Gems/") + gems[i]);
}

}  // namespace

// Drawn once its network is named: the creatives show whose they are.
void DemoAdNetwork::Awake() {}

// The screen pointer doubles as the mark that everything is built. The network name is written
// into the captions at that moment, so red must be set before the first show.
void DemoAdNetwork::ensureBuilt() {
    if (!screen_) build();
}

// Everything made here hangs below this component's own object, and the members keep plain
// pointers to the parts that later calls switch or update.
void DemoAdNetwork::build() {
    engine::Engine& e = engine();
    GameObject& root = gameObject();
    const std::string network = "DEMO AD NETWORK \xC2\xB7 " + red;

    GameObject& bannerCanvas = canvas(e, "demoAdBannerCanvas", root, kBannerOrder);
    GameObject& banner = engine::uiObject(e, "demoAdBanner", bannerCanvas, {0.5f, 0.f}, {0.f, 56.f}, {720.f, 112.f});
    adPicture(banner, "ads/demo-net/banner", true).preserveAspect = false;
    adPicture(engine::uiObject(e, "demoAdBannerChest", banner, {0.f, 0.5f}, {70.f, 0.f}, {96.f, 80.f}),
            "Images/InGame/Hazards/chest_body");
    engine::caption(engine::uiObject(e, "demoAdBannerTitle", banner, {0.5f, 0.5f}, {-20.f, 14.f}, {420.f, 50.f}), "PULL THE PINS!", 34, kCream);
    engine::caption(engine::uiObject(e, "demoAdBannerLine", banner, {0.5f, 0.5f}, {-20.f, -26.f}, {420.f, 30.f}), network, 18, kGold);
    engine::caption(engine::uiObject(e, "demoAdBannerBadge", banner, {0.f, 0.f}, {25.f, 21.f}, {34.f, 22.f}), "AD", 15, kInk);
    engine::caption(engine::uiObject(e, "demoAdBannerPlay", banner, {1.f, 0.5f}, {-95.f, 0.f}, {150.f, 64.f}), "PLAY", 30, kInk);
    banner_ = &banner;
    // Built hidden; showBanner switches it on.
    banner.setActive(false);

    GameObject& full = canvas(e, "demoAdScreenCanvas", root, kFullScreenOrder);
    GameObject& screen = engine::uiObject(e, "demoAdScreen", full, {0.5f, 0.5f}, {}, {720.f, 1280.f});
    screen.GetComponent<engine::RectTransform>()->stretch();
    // The dimmed screen takes every press, so nothing of the game below answers while an ad is up.
    auto& dim = adPicture(screen, "", true);
    dim.color = {0.04f, 0.03f, 0.03f, 0.88f};
    screen_ = &screen;

    GameObject& inter = engine::uiObject(e, "demoAdInterstitial", screen, {0.5f, 0.5f}, {}, {640.f, 1000.f});
    adPicture(inter, "ads/demo-net/card", true).preserveAspect = false;
    engine::caption(engine::uiObject(e, "demoAdInterTitle", inter, {0.5f, 1.f}, {0.f, -120.f}, {560.f, 80.f}), "BRASQUEL", 64, kGold);
    engine::caption(engine::uiObject(e, "demoAdInterLine", inter, {0.5f, 1.f}, {0.f, -190.f}, {560.f, 50.f}), "Pull the pins, save the hero!",
          30, kCream);
    engine::caption(engine::uiObject(e, "demoAdInterBadge", inter, {0.f, 1.f}, {54.f, -42.f}, {60.f, 36.f}), "AD", 22, kInk);
    chestArt(e, inter, {0.f, 20.f}, 1.2f);
    engine::caption(engine::uiObject(e, "demoAdInterCall", inter, {0.5f, 0.f}, {0.f, 150.f}, {360.f, 90.f}), "PLAY FREE", 40, kInk);
    engine::caption(engine::uiObject(e, "demoAdInterNetwork", inter, {0.5f, 0.f}, {0.f, 50.f}, {560.f, 36.f}), network, 20, kCream);
    interCard_ = &inter;

    GameObject& video = engine::uiObject(e, "demoAdVideo", screen, {0.5f, 0.5f}, {}, {640.f, 1000.f});
    adPicture(video, "ads/demo-net/video", true).preserveAspect = false;
    engine::caption(engine::uiObject(e, "demoAdVideoTitle", video, {0.5f, 1.f}, {0.f, -120.f}, {560.f, 80.f}), "WATCH & WIN", 56, kGold);
    engine::caption(engine::uiObject(e, "demoAdVideoBadge", video, {0.f, 1.f}, {54.f, -42.f}, {60.f, 36.f}), "AD", 22, kInk);
    chestArt(e, video, {0.f, 60.f}, 1.1f);
    // Left empty because showRewarded writes the text before the card is seen.
    countdown_ = &engine::caption(engine::uiObject(e, "demoAdCountdown", video, {0.5f, 0.f}, {0.f, 230.f}, {560.f, 60.f}), "", 36, kCream);
    GameObject& bar = engine::uiObject(e, "demoAdProgressBack", video, {0.5f, 0.f}, {0.f, 160.f}, {520.f, 24.f});
    adPicture(bar, "").color = {0.f, 0.f, 0.f, 0.45f};
    GameObject& fill = engine::uiObject(e, "demoAdProgress", bar, {0.5f, 0.5f}, {}, {520.f, 24.f});
    // The bar fills through fillAmount, so its rectangle can cover the whole background from the
    // start.
    fill.GetComponent<engine::RectTransform>()->stretch();
    progress_ = &picture(fill, "");
    progress_->color = kGold;
    progress_->preserveAspect = false;
    engine::caption(engine::uiObject(e, "demoAdVideoNetwork", video, {0.5f, 0.f}, {0.f, 50.f}, {560.f, 36.f}), network, 20, kCream);
    videoCard_ = &video;

    // A child of the screen and not of a card, so the one button closes both the interstitial and
    // the video.
    GameObject& close = engine::uiObject(e, "demoAdClose", screen, {1.f, 1.f}, {-60.f, -60.f}, {84.f, 84.f});
    adPicture(close, "ads/demo-net/close", true);
    close.AddComponent<engine::Button>().AddListener([this] { closeFullScreen(); });
    screen.setActive(false);
}

// What the player would notice, in the run's trace: an ad asked for, its answer, an ad up and gone.
void DemoAdNetwork::trace(const char* event, DemoAdFormat format, nlohmann::json more) {
    // Indexed by the enum's value, so the order must match DemoAdFormat.
    static constexpr const char* kFormats[] = {"banner", "interstitial", "rewarded"};
    // Written after the caller's fields, so these two keys win over the same keys in them.
    more["network"] = red;
    more["format"] = kFormats[static_cast<int>(format)];
    engine().trace().event(event, more);
}

void DemoAdNetwork::request(DemoAdFormat format, std::function<void(const DemoAdAnswer&)> answer) {
    // Settings are read when the ad is asked for; changing them later does not alter an answer
    // already queued.
    DemoNetworkSettings s = settings();
    DemoAdAnswer a;
    // An error code takes precedence over fill: with code 3 the answer is "demo network error 3"
    // even when fill is on.
    if (s.errorCode != 0) {
        a.errorCode = s.errorCode;
        a.message = "demo network error " + std::to_string(s.errorCode);
    } else if (!s.fill) {
        a.message = "no fill";
    } else {
        a.filled = true;
    }
    // A negative latency counts as zero, and even then the answer waits for Update and is never
    // given inside this call.
    pending_.push_back({now_ + std::max(0.0, s.latencySeconds), format, std::move(a), std::move(answer)});
}

void DemoAdNetwork::Update() {
    now_ += engine().time().unscaledDeltaTime;
    // Answers due now; an answer may ask anew, which waits for a later frame.
    std::vector<Pending> due;
    // Requests still waiting go to the front and due ones to the back, each group in the order
    // asked. At time 2.0, due times 1.5, 3.0 and 2.0 leave 3.0 waiting and answer 1.5, then 2.0.
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [this](const Pending& p) { return p.due > now_; });
    // The due entries leave the queue before any callback runs, since a callback may call request
    // and grow the vector, which would invalidate the iterators.
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    for (Pending& p : due) {
        // Traced before the callback, so the answer comes ahead of an ad that the callback shows.
        trace("ad_answer", p.format, {{"filled", p.answer.filled}, {"error", p.answer.errorCode}});
        if (p.call) p.call(p.answer);
    }

    if (video_ && !completed_) {
        // Held at zero, so a long frame cannot give a negative time. A video started by an answer
        // above already loses this frame's time.
        videoLeft_ = std::max(0.0, videoLeft_ - engine().time().unscaledDeltaTime);
        showCountdown();
        if (videoLeft_ <= 0.0) {
            // Run to its end: it pays, and then it is over.
            completed_ = true;
            // Set before this point, completed_ makes the close report a finished video. The
            // reward callback is taken out of its member before it is called, so it cannot pay
            // twice.
            if (auto earned = std::exchange(earned_, nullptr)) earned();
            closeFullScreen();
        }
    }
}

void DemoAdNetwork::showCountdown() {
    // Rounded up, so 4.2 seconds left reads 5 and 0 appears only at the very end.
    int seconds = static_cast<int>(std::ceil(videoLeft_));
    if (countdown_) countdown_->text = "REWARD IN " + std::to_string(seconds) + " s";
    // With a length of 5 and 2 seconds left the bar is filled to 0.6; a length of zero counts as
    // full and avoids the division.
    if (progress_) progress_->fillAmount = videoLength_ > 0 ? static_cast<float>(1.0 - videoLeft_ / videoLength_) : 1.f;
}

void DemoAdNetwork::showBanner() {
    ensureBuilt();
    if (banner_) banner_->setActive(true);
}

void DemoAdNetwork::hideBanner() {
    // Hiding does not build anything: before the first show there is no banner to hide.
    if (banner_) banner_->setActive(false);
}

bool DemoAdNetwork::bannerShown() const { return banner_ && banner_->activeSelf(); }

bool DemoAdNetwork::fullScreenShown() const { return screen_ && screen_->activeSelf(); }

bool DemoAdNetwork::showInterstitial(std::function<void()> closed) {
    ensureBuilt();
    // Refused before anything is stored, so the ad already up keeps its own callbacks.
    if (fullScreenShown() || !screen_) return false;
    interClosed_ = std::move(closed);
    trace("ad_shown", DemoAdFormat::Interstitial);
    // Tells Update to leave the countdown alone and closeFullScreen which callback to run.
    video_ = false;
    // The cards are chosen while the screen is still off, so the one from the last ad does not
    // appear.
    interCard_->setActive(true);
    videoCard_->setActive(false);
    screen_->setActive(true);
    return true;
}

bool DemoAdNetwork::showRewarded(std::function<void()> earned, std::function<void(bool)> closed) {
    ensureBuilt();
    if (fullScreenShown() || !screen_) return false;
    earned_ = std::move(earned);
    videoClosed_ = std::move(closed);
    trace("ad_shown", DemoAdFormat::Rewarded);
    video_ = true;
    completed_ = false;
    // At least a tenth of a second, which keeps the length positive for the progress division.
    videoLength_ = std::max(0.1, settings().videoSeconds);
    videoLeft_ = videoLength_;
    // Refreshes text and bar before the card appears; otherwise they would still show the end of
    // the last video.
    showCountdown();
    interCard_->setActive(false);
    videoCard_->setActive(true);
    screen_->setActive(true);
    return true;
}

void DemoAdNetwork::closeFullScreen() {
    // A second close finds no screen up and runs no callback again.
    if (!fullScreenShown()) return;
    // Switched off before the callbacks, so that one of them may show the next ad at once.
    screen_->setActive(false);
    // completed_ keeps its value from the last video, so it is combined with video_ to report
    // false for an interstitial.
    trace("ad_closed", video_ ? DemoAdFormat::Rewarded : DemoAdFormat::Interstitial,
          {{"completed", video_ && completed_}});
    if (video_) {
        video_ = false;
        earned_ = nullptr;  // closed early: the reward is gone with the video
        // Emptied before the call, so that a callback which shows another video can store a new
        // one without it being lost.
        if (auto closed = std::exchange(videoClosed_, nullptr)) closed(completed_);
    } else if (auto closed = std::exchange(interClosed_, nullptr)) {
        closed();
    }
}
