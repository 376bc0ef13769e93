/*
 * Serves banners, interstitials and rewarded videos by building an ad object for each request,
 * wiring its callbacks to the controller and then loading it. Awake creates the network component,
 * so it has to run before inicializar, which keeps the controller and has the first interstitial
 * requested once the network is up. When a banner fails to load, or an interstitial or rewarded
 * video is asked for before it is loaded, the controller is told to try the next network for that
 * placement's index.
 */
#include "ads/KaAdmobController.h"

#include "ads/DemoAdNetwork.h"
#include "ads/PubliController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"

void KaAdmobController::Awake() {
    red = "Admob";
    nombrePublico = "Google Admob";
    linkPoliticas = "https://morvanegames.example/privacy/admob";
    if (!inicializado) {
        inicializado = true;
        engine().DontDestroyOnLoad(gameObject());
    }
    // The network is a component of a child object, so it hangs under this adapter's own object.
    engine::GameObject& o = engine().CreateObject("DemoAdNetwork-Admob", &gameObject());
    network_ = &o.AddComponent<DemoAdNetwork>();
    network_->red = red;
}

void KaAdmobController::dev(const std::string& line) const { engine().log().dev(line); }

// A refused consent asks for non-personalised ads.
demo_admob::AdRequest KaAdmobController::request() const {
    demo_admob::AdRequest r;
    // Read anew for each load, so a changed consent applies from the next request. With nothing
    // stored the default 1 counts as accepted and no extra is added; a stored 0 adds it.
    if (engine().settings().GetInt("GDPR_Aceptado", 1) != 1) r.AddExtra("npa", "1");
    return r;
}

void KaAdmobController::inicializar(PubliController& controller) {
    iac = &controller;
    demo_admob::Initialize(*network_, [this] { RequestInterstitial(); });
}

void KaAdmobController::mostrarBanner(int indice) {
    dev("auxConBanner mostrarBanner " + std::to_string(indice));
    ultimoIndiceBanner = indice;
    bannerView = std::make_shared<demo_admob::BannerView>(*network_, AdmobBanner, demo_admob::AdPosition::Bottom);
    bannerView->OnAdLoaded = [this] { dev("aaa: Banner Admob-> HandleAdLoaded"); };
    bannerView->OnAdFailedToLoad = [this](const std::string& message) {
        dev("aaa: Banner Admob-> HandleFailedToReceiveAd event received with message: " + message);
        // The index is read when the failure arrives, so it is that of the latest mostrarBanner
        // call.
        if (iac) iac->cargarSiguienteBanner(ultimoIndiceBanner);
    };
    bannerView->OnAdOpening = [this] { dev("aaa: Banner Admob-> HandleAdOpened"); };
    bannerView->OnAdClosed = [this] { dev("aaa: Banner Admob-> HandleAdClosed"); };
    bannerView->LoadAd(request());
}

void KaAdmobController::ocultarBanner() {
    if (!bannerView) return;
    // Destroy comes before the reset, which only gives up this adapter's hold on the view.
    bannerView->Destroy();
    bannerView.reset();
}

void KaAdmobController::RequestInterstitial() {
    interstitial = std::make_shared<demo_admob::InterstitialAd>(*network_, AdmobInter);
    interstitial->OnAdOpening = [this] {
        if (iac) iac->InterstitialOpened(red);
    };
    interstitial->OnAdClosed = [this] {
        if (iac) iac->InterstitialCerrado(red);
    };
    interstitial->OnAdFailedToLoad = [this](const std::string& message) {
        dev("aaa: Inter Admob-> HandleFailedToReceiveAd event received with message: " + message);
    };
    interstitial->OnAdLoaded = [this] { dev("aaa: Inter Admob-> HandleAdLoaded"); };
    interstitial->OnAdLeavingApplication = [this] { dev("aaa: Inter Admob-> HandleAdLeavingApplication"); };
    interstitial->LoadAd(request());
}

void KaAdmobController::mostrarInterstitial(int indice) {
    dev("aaa KaAdmobController-122: Lanzando inter Admob");
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
    } else {
        dev("aaa: Inter Admob no está listo");
        if (iac) iac->cargarSiguienteInter(indice);
    }
    // Runs on both paths: a shown ad is used up, and one that was not loaded is replaced by a
    // fresh request.
    RequestInterstitial();
}

void KaAdmobController::cargarIncentivado() {
    incentivadoListo = false;
    auto ad = std::make_shared<demo_admob::RewardedAd>(*network_, AdmobIncentivado);
    // Shared by the reward and close callbacks of this one ad, so a later ad starts again from
    // false.
    auto earned = std::make_shared<bool>(false);
    ad->OnAdLoaded = [this] {
        incentivadoListo = true;
        if (iac) iac->IncentivadoCargado(red);
    };
    ad->OnUserEarnedReward = [this, earned] {
        *earned = true;
        incentivadoListo = false;
        if (iac) iac->RecompensaIncentivado(red);
    };
    ad->OnAdFailedToLoad = [this](const std::string& message) {
        dev("aaa: Incentivado Admob-> HandleRewardedAdFailedToLoad: " + message);
    };
    ad->OnAdOpening = [this] { dev("aaa: Incentivado Admob-> HandleRewardedAdOpening"); };
    ad->OnAdFailedToShow = [this](const std::string& message) {
        dev("aaa: Incentivado Admob-> HandleRewardedAdFailedToShow: " + message);
    };
    // A video closed before its end was used up all the same: the next one starts loading, so a
    // video can be offered again. One that paid is reloaded by the reward relay.
    ad->OnAdClosed = [this, earned] {
        dev("aaa: Incentivado Admob-> HandleRewardedAdClosed");
        if (!*earned) cargarIncentivado();
    };
    // Kept before LoadAd, so the member already points at this ad when its callbacks run.
    rewardedAd = ad;
    ad->LoadAd(request());
}

bool KaAdmobController::isIncentivadoListo(int) { return incentivadoListo; }

void KaAdmobController::mostrarIncentivado(int indice) {
    // Lowered before showing, so isIncentivadoListo does not offer the same video twice; the next
    // OnAdLoaded raises it.
    incentivadoListo = false;
    if (rewardedAd && rewardedAd->IsLoaded()) {
        dev("aaa Incentivado de Admob está listo => Mostrando");
        rewardedAd->Show();
        return;
    }
    dev("aaa Incentivado de Admob NO está listo");
    // Starts a load for a later request here, while the controller turns to another network for
    // this one.
    cargarIncentivado();
    if (iac) iac->cargarSiguienteIncentivado(indice);
}
