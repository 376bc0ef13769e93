/*
 * Keeps a count of load reports from the ad controller and answers from it whether a video can be
 * offered. Awake registers the counter as the service that the static methods look up, Start
 * subscribes it, and OnDestroy undoes whichever of the two took place.
 */
#include "ads/ControladorIncentivado.h"

#include "ads/PubliController.h"

void ControladorIncentivado::Awake() {
    // The newest counter is the one asked; it lives on through scene loads.
    engine().services().replace(*this);
    engine().DontDestroyOnLoad(gameObject());
    claimed_ = true;
}

void ControladorIncentivado::Start() {
    PubliController* c = PubliController::Instance();
    if (!c || subscribed_) return;
    subscribed_ = true;
    // The token is the only handle for removing this handler, whose lambda holds a bare this
    // pointer.
    token_ = c->OnIncentivadoCargado.add(
        [this](PubliController& p, const IncentivadoEventArgs& a) { incentivadoCargado(p, a); });
    engine().log().dev("aaab: Coinscontroller-16: Agregando callbacks a PubliController... ");
}

void ControladorIncentivado::OnDestroy() {
    if (PubliController* c = PubliController::Instance(); c && subscribed_) c->OnIncentivadoCargado.remove(token_);
    if (claimed_) engine().services().withdraw(*this);
}

void ControladorIncentivado::incentivadoCargado(PubliController&, const IncentivadoEventArgs& args) {
    engine().log().dev("aaab: Incentivado Cargado: " + args.getRed());
    ++incentivados_cargados;
}

void ControladorIncentivado::recargarIncentivados() {
    ControladorIncentivado* counter = _Instance();
    // Set to zero before the networks are asked, so that a report made during the call still
    // counts.
    if (counter) counter->incentivados_cargados = 0;
    if (PubliController* c = PubliController::Instance()) c->cargarIncentivado();
    if (counter) counter->engine().log().dev("aaab: Recargando Incentivados");
}

bool ControladorIncentivado::hayIncentivado() {
    ControladorIncentivado* counter = _Instance();
    return PubliController::Instance() && counter && counter->getIncentivadosCargados() >= 1;
}
