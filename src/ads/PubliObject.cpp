#include "ads/PubliObject.h"

#include "ads/ControladorIncentivado.h"
#include "ads/KaAdmobController.h"
#include "ads/KaVeloraAdsController.h"
#include "ads/PubliController.h"
#include "ads/RecompensaIncentivadoController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

PubliController& buildPubliController(engine::Engine& e) {
    e.BeginBatch();  // every field is in place before any of these components wakes
    engine::GameObject& o = e.CreateObject("PubliController");
    auto& c = o.AddComponent<PubliController>();
    c.idApp = 1;
    c.versionApp = "1";
    c.ordenPorDefectoBanners = {"Admob-Velora"};
    c.ordenPorDefectoInters = {"Admob-Velora", "Admob-Velora"};
    c.ordenPorDefectoIncentivados = {"Admob-Velora"};
    c.ordenPorDefectoNativos = {"Admob"};
    c.tiempoEntreInterstitials = 60;
    // Not the play scene: a strip at the bottom would cover the level's lowest pins.
    c.escenasConBanners = "MainMenu";
    c.escenasSinInters = "Splash,Loading";
    o.AddComponent<RecompensaIncentivadoController>();
    o.AddComponent<ControladorIncentivado>();
    engine::GameObject& admob = e.CreateObject("KaAdmobController", &o);
    admob.AddComponent<KaAdmobController>();
    engine::GameObject& velora = e.CreateObject("KaVeloraAdsController", &o);
    velora.AddComponent<KaVeloraAdsController>();
    c.controladoresRedes = {admob.handle(), velora.handle()};
    e.EndBatch();
    return c;
}
