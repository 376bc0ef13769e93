#pragma once
#include <functional>
#include <optional>

#include "ads/PubliEvent.h"
#include "platform/Component.h"
#include "platform/Engine.h"

class IncentivadoEventArgs;
class InterstitialEventArgs;
class PubliController;

// Holds the callback of the latest rewarded-video request and pays it when a network reports the
// reward earned. A request pays once: the callback is used up by its reward, so a repeated report
// for the same video, or a later video shown without a request, pays nothing.
class RecompensaIncentivadoController : public engine::Component {
public:
    static RecompensaIncentivadoController* recompensa() {
        return engine::service<RecompensaIncentivadoController>();
    }

    std::optional<std::function<void(bool)>> acRewarded;  // the request still waiting for its reward

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void activarBotonRecomensa(PubliController& sender, const IncentivadoEventArgs& args);
    void darRecompensa(PubliController& sender, const IncentivadoEventArgs& args);
    void interAbierto(PubliController& sender, const InterstitialEventArgs& args);
    void interCerrado(PubliController& sender, const InterstitialEventArgs& args);

private:
    void subscribe();
    bool claimed_ = false;
    bool subscribed_ = false;
    using Token = unsigned long;
    Token loaded_ = 0, reward_ = 0, opened_ = 0, closed_ = 0;
};
