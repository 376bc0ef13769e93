#pragma once
#include <memory>
#include <string>

#include "ads/DemoVeloraLayer.h"
#include "ads/KaControladorRedParent.h"

class DemoAdNetwork;

// The Velora adapter, over the demo network layer shaped as Velora's SDK. Interstitials are its
// "video" placement, rewarded videos "rewardedVideo", banners "banner".
class KaVeloraAdsController : public KaControladorRedParent {
public:
    // Hears the SDK's notifications and hands them to the adapter.
    class VeloraPubliListener : public DemoVeloraSdk::Listener {
    public:
        explicit VeloraPubliListener(KaVeloraAdsController& owner) : owner_(&owner) {}
        void onReady(const std::string& placement) override;
        void onError(DemoVeloraSdk::ErrorCode error, const std::string& message, const std::string& placement) override;
        void onStart(const std::string& placement) override;
        void onFinish(const std::string& placement, DemoVeloraSdk::FinishState result) override;

    private:
        KaVeloraAdsController* owner_;
    };

    PubliController* iac = nullptr;
    std::string appID = "3000001";
    bool modoTest = false;
    bool inicializado = false;
    int ultimoIndiceBanner = 0;

    void Awake() override;

    void inicializar(PubliController& controller) override;
    bool isIncentivadoListo(int indice) override;
    void mostrarBanner(int indice) override;
    void mostrarIncentivado(int indice) override;
    void mostrarInterstitial(int indice) override;
    void ocultarBanner() override;
    void cargarIncentivado() override;

    DemoAdNetwork* network() const { return network_; }
    DemoVeloraSdk* sdk() const { return sdk_.get(); }

private:
    void dev(const std::string& line) const;
    DemoAdNetwork* network_ = nullptr;
    std::unique_ptr<DemoVeloraSdk> sdk_;
};
