/*
 * Relays the ad controller's events to the rewarded-video request waiting in acRewarded. Awake
 * claims the service slot and subscribes, Start tries the subscription again, and OnDestroy undoes
 * both. A loaded video leaves a flag in the settings store, an earned reward takes the waiting
 * callback and calls it with true, and interstitials are only logged.
 */
#include "ads/RecompensaIncentivadoController.h"

#include <utility>

#include "ads/ControladorIncentivado.h"
#include "ads/PubliController.h"
#include "platform/SettingsStore.h"

void RecompensaIncentivadoController::Awake() {
    claimed_ = engine().services().provide(*this);
    subscribe();
}

// The controller may come after the relay on its object.
void RecompensaIncentivadoController::Start() { subscribe(); }

// Without a controller this leaves subscribed_ false, so the call from Start can still succeed;
// once subscribed, a further call adds no second set of handlers.
void RecompensaIncentivadoController::subscribe() {
    PubliController* c = PubliController::Instance();
    if (!claimed_ || subscribed_ || !c) return;
    subscribed_ = true;
    using I = IncentivadoEventArgs;
    using S = InterstitialEventArgs;
    // The handlers capture this, so their tokens are kept for OnDestroy to remove.
    loaded_ = c->OnIncentivadoCargado.add([this](PubliController& p, const I& a) { activarBotonRecomensa(p, a); });
    reward_ = c->DarRecompensaIncentivado.add([this](PubliController& p, const I& a) { darRecompensa(p, a); });
    opened_ = c->OnInterstitialOpened.add([this](PubliController& p, const S& a) { interAbierto(p, a); });
    closed_ = c->OnInterstitialClosed.add([this](PubliController& p, const S& a) { interCerrado(p, a); });
}

void RecompensaIncentivadoController::OnDestroy() {
    // A relay without the claim never subscribed and has no service entry to withdraw.
    if (!claimed_) return;
    if (PubliController* c = PubliController::Instance(); c && subscribed_) {
        c->OnIncentivadoCargado.remove(loaded_);
        c->DarRecompensaIncentivado.remove(reward_);
        c->OnInterstitialOpened.remove(opened_);
        c->OnInterstitialClosed.remove(closed_);
    }
    engine().services().withdraw(*this);
}

void RecompensaIncentivadoController::activarBotonRecomensa(PubliController&, const IncentivadoEventArgs& args) {
    engine().log().dev("aaa Coinscontroller-24: activarBotonRecompensa(): " + args.getRed());
    engine().settings().SetInt("IncentivadoReady", 1);
    engine().settings().Save();
}

void RecompensaIncentivadoController::darRecompensa(PubliController&, const IncentivadoEventArgs& args) {
    ControladorIncentivado::recargarIncentivados();
    if (!acRewarded) {
        engine().log().dev("aaa: Recompensa de " + args.getRed() + " sin peticion pendiente: nothing is paid");
        return;
    }
    // Used up before it runs: whatever the callback sets off, this request is paid once.
    std::function<void(bool)> pay = std::move(*acRewarded);
    // Moving the function out leaves the optional engaged, so without the reset a second report
    // would pass the check above. Resetting before the call also keeps a new request that the
    // callback may store.
    acRewarded.reset();
    if (pay) pay(true);
}

void RecompensaIncentivadoController::interAbierto(PubliController&, const InterstitialEventArgs& args) {
    engine().log().dev("bbb: Inter abierto: " + args.getRed());
}

void RecompensaIncentivadoController::interCerrado(PubliController&, const InterstitialEventArgs& args) {
    engine().log().dev("bbb: Inter cerrado: " + args.getRed());
}
