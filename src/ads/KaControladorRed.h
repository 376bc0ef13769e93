/*
 * Lets the controller drive different ad networks through one set of calls.
 */
#pragma once

class PubliController;

// What the ad controller asks of a network.
class KaControladorRed {
public:
    // Virtual, so deleting an adapter through this interface runs its own destructor.
    virtual ~KaControladorRed() = default;
    virtual void inicializar(PubliController& controller) = 0;
    virtual void mostrarBanner(int indice) = 0;
    virtual void ocultarBanner() = 0;
    virtual void mostrarInterstitial(int indice) = 0;
    virtual void cargarIncentivado() = 0;
    virtual bool isIncentivadoListo(int indice) = 0;
    virtual void mostrarIncentivado(int indice) = 0;
};
