#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/IncentivadoEventArgs.h"
#include "ads/InterstitialEventArgs.h"
#include "ads/KaUbicacion.h"
#include "ads/PubliEvent.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/ObjectHandle.h"

class KaControladorRedParent;

// Decides which ad network shows each banner, interstitial and rewarded video. Every kind has a
// fixed number of placements, each with a waterfall of networks: a request asks the first
// network's adapter, and an adapter that cannot deliver asks for the next one. Interstitials are
// spaced in time, banners and interstitials follow the scene lists, and what the adapters report
// (interstitial opened and closed, rewarded video loaded, reward earned) goes out as four events.
// Long-lived: the first controller stays for the run, later ones remove themselves.
class PubliController : public engine::Component {
public:
    using Orden = std::optional<std::vector<std::string>>;  // a waterfall; absent when it names no network

    // What a placement plan gives the controller.
    struct Plan {
        int tiempoEntreInterstitials = 60;
        std::optional<std::vector<int>> tiempos_entre_inters;
        std::optional<std::vector<std::string>> categories;
        std::vector<KaUbicacion> ubicaciones;
    };

    // What the controller keeps for the whole run, whichever copy of it asks.
    struct Shared {
        bool inicializado = false;
        std::vector<KaUbicacion> ubicacionesBanners, ubicacionesInters, ubicacionesIncentivados, ubicacionesNativos;
        std::vector<int> indicesCascadaBanner, indicesCascadaInter, indicesCascadaIncentivados, indicesCascadanativos;
        // The adapters' objects, index-aligned with controladoresRedes; absent until a plan is installed,
        // an unset handle where an object carries no adapter.
        std::optional<std::vector<engine::ObjectHandle>> manejadoresRedes;
        std::int64_t tiempo_ultimo_inter = 0;  // seconds since 1970 of the last interstitial request that passed
        std::string pais = "00";
        std::string idioma = "00";
    };
    static Shared& shared() { return engine::state<Shared>(); }

    static PubliController* Instance() { return engine::service<PubliController>(); }
    static PubliController* publiController() { return Instance(); }

    // Set in the scene.
    int idApp = 0;
    std::string versionApp = "1";
    std::vector<std::string> ordenPorDefectoBanners{"Admob-Nuestra"};
    std::vector<std::string> ordenPorDefectoInters{"Admob-Nuestra"};
    std::vector<std::string> ordenPorDefectoIncentivados{"Admob-Nuestra"};
    std::vector<std::string> ordenPorDefectoNativos{"Admob-Nuestra"};
    int tiempoEntreInterstitials = 60;
    std::string escenasConBanners = "Main,Scene2";
    std::string escenasSinInters = "Splash,Juego";
    std::vector<engine::ObjectHandle> controladoresRedes;  // one object per network, each with one adapter

    // Filled by the controller.
    std::vector<Orden> ordenBanners, ordenInters, ordenIncentivados, ordenNativos;
    std::optional<std::vector<int>> tiempos_entre_inters;
    int indice_tiempos_entre_inters = 0;
    std::optional<std::vector<std::string>> categories;

    PubliEvent<PubliController, IncentivadoEventArgs> OnIncentivadoCargado;
    PubliEvent<PubliController, IncentivadoEventArgs> DarRecompensaIncentivado;
    PubliEvent<PubliController, InterstitialEventArgs> OnInterstitialOpened;
    PubliEvent<PubliController, InterstitialEventArgs> OnInterstitialClosed;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The placements of the four ordenPorDefecto lists, before any plan.
    void inicializarVariablesPorDefecto();
    // Installs a fetched plan's spacing values and placements, then creates and starts the adapters.
    // Once per run: a later plan is refused with a log line.
    void ApplyPlan(const Plan& plan);
    bool planInstalado() const { return shared().manejadoresRedes.has_value(); }
    // The default placements as a plan, for a run that fetches none.
    Plan planPorDefecto() const;
    // Asks the ad service for the plan (AdServiceSettings) and installs it when it comes, with the
    // demo networks' settings it carries; a plan that does not come leaves the run without ads.
    void leerDatosApp();
    bool esperandoPlan() const { return planRequest_ != 0; }

    void cargarBanner(int i);
    void cargarSiguienteBanner(int i);
    void mostrarInter(int i) { cargarInter(i); }
    static void cargarInter(int i);
    static void cargarSiguienteInter(int i);
    void ClickMoreApps(int i);
    void mostrarIncentivado(int i);
    // A rewarded video for placement 0; `callback(true)` once when a network reports the reward earned.
    void mostrarIncentivadoAc(std::function<void(bool)> callback);
    static void cargarSiguienteIncentivado(int i);
    void cargarIncentivado();
    void OcultarBanners();
    bool checkBanner() const;
    static KaControladorRedParent* getControladorRed(const std::string& red);
    static std::vector<std::string> dividirRedes(const std::string& text);
    static std::int64_t Time_now();

    // What the adapters report.
    void InterstitialOpened(const std::string& red);
    void InterstitialCerrado(const std::string& red);
    void IncentivadoCargado(const std::string& red);
    void RecompensaIncentivado(const std::string& red);

    void OnSceneLoaded(const std::string& scene);

    // The device's country as two upper-case letters, its language as two lower-case ones; "00" when unknown.
    std::string getPaisAndroid() const;
    std::string getIdiomaAndroid() const;

private:
    enum class Kind { Banner, Inter, Incentivado, Nativo };
    std::vector<Orden>& orden(Kind k);
    static std::vector<int>& cursores(Kind k);
    bool existe(Kind k, int i);
    void waterfallStep(Kind k, int i);
    void interRequest(int i);
    void dev(const std::string& line) const;
    void error(const std::string& line) const;
    KaControladorRedParent* adapterAt(std::size_t slot) const;

    std::vector<std::string> redes() const;  // the adapters' network identifiers, in their order

    bool claimed_ = false;
    int sceneHandler_ = 0;
    std::uint64_t planRequest_ = 0;  // the plan request in flight, 0 when none
};
