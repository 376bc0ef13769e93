#pragma once
#include <string>

#include "ads/KaControladorRed.h"
#include "platform/Component.h"

// The base of every network adapter: a component of its own object under the ad controller,
// named by the network identifier the waterfalls use.
class KaControladorRedParent : public engine::Component, public KaControladorRed {
public:
    std::string red = "unknown";            // matched by the controller without regard to case
    std::string nombrePublico = "unknown";  // the network's name as the consent popup shows it
    std::string linkPoliticas = "unknown";  // the network's privacy page

    void inicializar(PubliController& controller) override = 0;
    bool isIncentivadoListo(int indice) override = 0;
    void mostrarBanner(int indice) override = 0;
    void mostrarIncentivado(int indice) override = 0;
    void mostrarInterstitial(int indice) override = 0;
    void ocultarBanner() override = 0;
    void cargarIncentivado() override = 0;

    const std::string& getRed() const { return red; }
};
