#pragma once
#include "platform/Component.h"
#include "platform/Engine.h"

class IncentivadoEventArgs;
class PubliController;

// Counts the rewarded videos reported loaded, so that a screen offers a video only while one is
// there to show. Showing a video uses the loaded ones up; the next load reports count again.
class ControladorIncentivado : public engine::Component {
public:
    static ControladorIncentivado* _Instance() { return engine::service<ControladorIncentivado>(); }

    int incentivados_cargados = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void incentivadoCargado(PubliController& sender, const IncentivadoEventArgs& args);
    // Starts the count again and asks every network to preload.
    static void recargarIncentivados();
    int getIncentivadosCargados() const { return incentivados_cargados; }
    // A video is being shown: none is left loaded until the next report.
    void incentivadoUsado() { incentivados_cargados = 0; }
    // Whether a screen may offer a video now.
    static bool hayIncentivado();

private:
    bool claimed_ = false;
    bool subscribed_ = false;
    unsigned long token_ = 0;
};
