/*
 * Translates the controller's calls into placement calls on a DemoVeloraSdk, and the SDK's
 * notifications back into controller events. Awake builds the network and the SDK over it, so it
 * must run before the other calls; inicializar then starts the SDK, adds the listener and loads
 * the first interstitial. Readiness is not stored here but asked of the SDK each time.
 */
#include "ads/KaVeloraAdsController.h"

#include "ads/DemoAdNetwork.h"
#include "ads/PubliController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {
// The SDK matches placements by these exact strings, and picks the rewarded format by comparing
// with "rewardedVideo".
const std::string kVideo = "video";
const std::string kRewarded = "rewardedVideo";
const std::string kBanner = "banner";
}  // namespace

void KaVeloraAdsController::Awake() {
    red = "Velora";
    nombrePublico = "Velora Ads";
    linkPoliticas = "https://morvanegames.example/privacy/velora";
    if (!inicializado) {
        inicializado = true;
        engine().DontDestroyOnLoad(gameObject());
    }
    engine::GameObject& o = engine().CreateObject("DemoAdNetwork-Velora", &gameObject());
    network_ = &o.AddComponent<DemoAdNetwork>();
    network_->red = red;
    // Built after the network component, since the SDK keeps a pointer to it.
    sdk_ = std::make_unique<DemoVeloraSdk>(*network_);
}

void KaVeloraAdsController::dev(const std::string& line) const { engine().log().dev(line); }

void KaVeloraAdsController::inicializar(PubliController& controller) {
    iac = &controller;
    sdk_->Initialize(appID, modoTest);
    sdk_->AddListener(std::make_shared<VeloraPubliListener>(*this));
    sdk_->Load(kVideo);
}

void KaVeloraAdsController::mostrarBanner(int indice) {
    ultimoIndiceBanner = indice;
    sdk_->SetBannerPosition(DemoVeloraSdk::BannerPosition::BOTTOM_CENTER);
    // The banner is shown from the loaded callback because ShowBanner does nothing before a load
    // has succeeded. The error callback only logs: the SDK also reports the failure to the
    // listener, and onError there moves the waterfall.
    sdk_->LoadBanner(
        kBanner, [this] { sdk_->ShowBanner(kBanner); },
        [this](const std::string& message) { dev("aaa: Banner VeloraAds-> bannerError event received: " + message); });
}

void KaVeloraAdsController::ocultarBanner() { sdk_->HideBanner(); }

void KaVeloraAdsController::mostrarInterstitial(int indice) {
    if (!sdk_->IsReady(kVideo)) {
        if (iac) iac->cargarSiguienteInter(indice);
        return;
    }
    if (iac) iac->InterstitialOpened(red);
    sdk_->Show(kVideo);
    // Show has already taken the placement out of the ready set, so this Load is not skipped and
    // fetches the next interstitial.
    sdk_->Load(kVideo);
}

// Repeated calls are harmless: the SDK ignores a Load for a placement that is ready or still
// loading.
void KaVeloraAdsController::cargarIncentivado() { sdk_->Load(kRewarded); }

bool KaVeloraAdsController::isIncentivadoListo(int) { return sdk_->IsReady(kRewarded); }

void KaVeloraAdsController::mostrarIncentivado(int) {
    if (sdk_->IsReady(kRewarded)) {
        sdk_->Show(kRewarded);
        return;
    }
    dev("aaa: Velora Incentivado => Rewarded video is not ready at the moment! Please try again later!");
}

void KaVeloraAdsController::VeloraPubliListener::onReady(const std::string& placement) {
    owner_->dev("aaa: Velora -> ready: " + placement);
}

// Only a banner's failure moves the banner waterfall: a failed video says nothing about the banner.
void KaVeloraAdsController::VeloraPubliListener::onError(DemoVeloraSdk::ErrorCode error, const std::string& message,
                                                         const std::string& placement) {
    owner_->dev("aaa: Velora -> error " + std::to_string(static_cast<int>(error)) + " (" + placement + "): " + message);
    if (placement == kBanner && owner_->iac) owner_->iac->cargarSiguienteBanner(owner_->ultimoIndiceBanner);
}

void KaVeloraAdsController::VeloraPubliListener::onStart(const std::string&) {
    if (owner_->iac) owner_->iac->InterstitialOpened(owner_->red);
}

void KaVeloraAdsController::VeloraPubliListener::onFinish(const std::string& placement,
                                                          DemoVeloraSdk::FinishState result) {
    using F = DemoVeloraSdk::FinishState;
    // A closed interstitial is reported whatever its result, FAILED included, so the controller
    // hears an end in each case.
    if (placement == kVideo && owner_->iac) owner_->iac->InterstitialCerrado(owner_->red);
    if (placement != kRewarded) return;
    // Only COMPLETED reaches the reward; a failed or skipped video is logged and pays nothing.
    if (result == F::FAILED) owner_->engine().log().dev("aaa: Velora Incentivado => The ad did not finish due to an error.");
    else if (result == F::SKIPPED) owner_->engine().log().dev("aaa: Velora Incentivado => Skipped by user.");
    else if (owner_->iac) owner_->iac->RecompensaIncentivado(owner_->red);
}
