/*
 * Declares an adapter whose state is the controller it reports to, the current ad object of each
 * kind and the network that serves them. Awake fills in the network and inicializar the
 * controller; the show and load calls rely on the network being there.
 */
#pragma once
#include <memory>
#include <string>

#include "ads/DemoAdmobLayer.h"
#include "ads/KaControladorRedParent.h"

class DemoAdNetwork;

// The AdMob adapter, over the demo network layer shaped as AdMob's objects. It keeps one current
// banner view, interstitial and rewarded ad; each request of a kind replaces its object.
class KaAdmobController : public KaControladorRedParent {
public:
    // Null until inicializar; the ad callbacks test it before reporting.
    PubliController* iac = nullptr;
    std::string AdmobAppID = "ca-app-pub-0000000000000000~0000000000";
    std::string AdmobBanner = "ca-app-pub-0000000000000000/1000000001";
    std::string AdmobInter = "ca-app-pub-0000000000000000/1000000002";
    std::string AdmobIncentivado = "ca-app-pub-0000000000000000/1000000003";
    std::string AdmobNativo = "ca-app-pub-0000000000000000/1000000004";
    std::string AdmobAppID_test, AdmobBanner_test, AdmobInter_test, AdmobIncentivado_test, AdmobNativo_test;

    std::shared_ptr<demo_admob::InterstitialAd> interstitial;
    std::shared_ptr<demo_admob::BannerView> bannerView;
    std::shared_ptr<demo_admob::RewardedAd> rewardedAd;
    // Raised when a rewarded ad loads, lowered when one is requested, shown or pays its reward.
    bool incentivadoListo = false;
    bool inicializado = false;
    // Tells the controller which placement to continue from when a banner load fails.
    int ultimoIndiceBanner = 0;

    void Awake() override;

    void inicializar(PubliController& controller) override;
    bool isIncentivadoListo(int indice) override;
    void mostrarBanner(int indice) override;
    void mostrarIncentivado(int indice) override;
    void mostrarInterstitial(int indice) override;
    void ocultarBanner() override;
    void cargarIncentivado() override;
    // Replaces the current interstitial with a new one and starts loading it.
    void RequestInterstitial();

    DemoAdNetwork* network() const { return network_; }

private:
    demo_admob::AdRequest request() const;
    void dev(const std::string& line) const;
    DemoAdNetwork* network_ = nullptr;
};
