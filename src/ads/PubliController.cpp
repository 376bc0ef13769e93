/*
 * Decides which ad network is asked for each banner, interstitial or rewarded video, and when.
 * Awake fills the default placement tables, Start installs a plan over them or asks the ad service
 * for one, and ApplyPlan then brings up the network adapters. From there each request puts its
 * placement's cursor back to the first network, and each "siguiente" call moves one network
 * further down that placement's list. Tables, cursors, adapter handles and the time of the last
 * interstitial live in shared(), while the gaps between interstitials and the network orders are
 * reached through the controller.
 */
#include "ads/PubliController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "ads/ControladorIncentivado.h"
#include "ads/KaControladorRedParent.h"
#include "ads/PlacementPlanFetch.h"
#include "ads/PubliSetup.h"
#include "ads/RecompensaIncentivadoController.h"
#include "ads/ServicePlan.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "play/Singletons.h"

namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes outside ASCII.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// Scene lists are compared entry by entry, exactly: no trimming, case counts.
std::vector<std::string> splitAt(const std::string& text, char sep) {
    // Empty entries are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty
    // entry, so the result is never an empty list.
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(sep, from);
        parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// Rethrows to find the type: a std::exception gives its own text, anything else a fixed phrase.
// The text belongs to the exception, so callers copy it into a std::string within the same
// expression.
const char* what(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

// ---- start-up ----

void PubliController::Awake() {
    // A controller that does not get the claim stays idle: claimed_ is not set, and Start and
    // OnDestroy return at once.
    if (!play::claimLongLived(*this)) return;
    claimed_ = true;
    // The flag is in the shared state, so only the first claim fills the defaults. A later
    // controller does not reset the tables or the cursors.
    if (shared().inicializado) return;
    shared().inicializado = true;
    inicializarVariablesPorDefecto();
}

// Scene loads are followed from here on, so the scene that made the controller does not count as one.
void PubliController::Start() {
    if (!claimed_) return;
    sceneHandler_ = engine().AddSceneLoadedHandler([this](const std::string& scene) { OnSceneLoaded(scene); });
    if (planInstalado()) return;
    // The default plan is made from the tables Awake filled, so it adds no new placements; sending
    // it through ApplyPlan is what brings up the adapters. Without it they wait for the service's
    // answer.
    if (PubliSetup::state().defaultPlan) ApplyPlan(planPorDefecto());
    else leerDatosApp();
}

void PubliController::OnDestroy() {
    if (!claimed_) return;
    // Both the plan callback and the scene handler capture `this`, so they are withdrawn here;
    // either one running later would use a destroyed controller.
    if (planRequest_) engine().web().cancel(planRequest_);
    planRequest_ = 0;
    if (sceneHandler_) engine().RemoveSceneLoadedHandler(sceneHandler_);
    engine().services().withdraw(*this);
}

std::string PubliController::getPaisAndroid() const {
    std::string country = engine().device().country();
    // Cut to two letters before the length test, so "esp" ends as "ES" while an empty or
    // one-letter code becomes "00".
    if (country.size() > 2) country.resize(2);
    if (country.size() < 2) return "00";
    return upper(country);
}

std::string PubliController::getIdiomaAndroid() const {
    std::string language = engine().device().language();
    // The length is tested first so that substr yields two letters: "en-US" gives "en", and
    // anything shorter than two gives "00".
    if (language.size() < 2) return "00";
    return lower(language.substr(0, 2));
}

// Sizes the four sets of tables from the default lists, one slot per list entry. These sizes are
// the bounds that ApplyPlan and existe() check later, and a plan replaces slots without adding
// any.
void PubliController::inicializarVariablesPorDefecto() {
    Shared& s = shared();
    s.pais = getPaisAndroid();
    s.idioma = getIdiomaAndroid();
    dev("aaa: " + s.pais + " - " + s.idioma);
    // The references let one loop write straight into the controller's and the shared tables; a
    // copy here would lose the results.
    struct Table {
        const std::vector<std::string>& defaults;
        std::vector<Orden>& orden;
        std::vector<KaUbicacion>& ubicaciones;
        std::vector<int>& cursores;
        const char* id;
        const char* tipo;
        int w, h;
        const char* descripcion;
    };
    Table tables[] = {
        {ordenPorDefectoBanners, ordenBanners, s.ubicacionesBanners, s.indicesCascadaBanner,
         "PorDefecto-Banner-728x90px-", "Banner", 728, 90, "Banner"},
        {ordenPorDefectoInters, ordenInters, s.ubicacionesInters, s.indicesCascadaInter,
         "PorDefecto-Interstitial-720x1080px-", "Interstitial", 720, 1080, "Interstitial"},
        {ordenPorDefectoIncentivados, ordenIncentivados, s.ubicacionesIncentivados, s.indicesCascadaIncentivados,
         "PorDefecto-Incentivado-720x1080px-", "Incentivado", 720, 1080, "Incentivados"},
        {ordenPorDefectoNativos, ordenNativos, s.ubicacionesNativos, s.indicesCascadanativos,
         "PorDefecto-Nativo-720x720px-", "Nativo", 720, 720, "Nativos"},
    };
    for (Table& t : tables) {
        std::size_t n = t.defaults.size();
        t.cursores.assign(n, 0);
        t.ubicaciones.assign(n, KaUbicacion{});
        t.orden.assign(n, std::nullopt);
        for (std::size_t i = 0; i < n; ++i) {
            std::vector<std::string> redes = dividirRedes(t.defaults[i]);
            t.orden[i] = redes;
            // Ids count from 1 while slots count from 0: slot 0 of the banners gets
            // "PorDefecto-Banner-728x90px-1".
            t.ubicaciones[i] = KaUbicacion(t.id + std::to_string(i + 1), t.tipo, t.w, t.h, redes, t.descripcion, false);
        }
    }
}

// Packs the current tables as a plan so that the defaults and the service's plan are installed by
// the same code. It reads the shared tables, not the default texts, so they must be filled before
// this is called.
PubliController::Plan PubliController::planPorDefecto() const {
    Plan plan;
    plan.tiempoEntreInterstitials = tiempoEntreInterstitials;
    plan.tiempos_entre_inters = tiempos_entre_inters;
    plan.categories = categories;
    const Shared& s = shared();
    for (const auto* table : {&s.ubicacionesBanners, &s.ubicacionesInters, &s.ubicacionesIncentivados, &s.ubicacionesNativos})
        plan.ubicaciones.insert(plan.ubicaciones.end(), table->begin(), table->end());
    return plan;
}

// Installs a plan once; a second one is logged and dropped. Gaps and placements are written before
// the adapters start, because inicializar receives this controller and may read them. Slots the
// plan does not name keep their defaults.
void PubliController::ApplyPlan(const Plan& plan) {
    Shared& s = shared();
    if (planInstalado()) {
        dev("aaa PubliController: the placement plan is installed already; this one is left out");
        return;
    }
    tiempoEntreInterstitials = plan.tiempoEntreInterstitials;
    tiempos_entre_inters = plan.tiempos_entre_inters;
    // An empty list is stored as none, so after this a list that is present has at least one gap.
    if (tiempos_entre_inters && tiempos_entre_inters->empty()) tiempos_entre_inters.reset();
    indice_tiempos_entre_inters = 0;
    categories = plan.categories;
    if (categories && categories->empty()) categories.reset();
    for (const KaUbicacion& p : plan.ubicaciones) {
        // The kind is matched without regard to case, so "Banner" and "BANNER" reach the same
        // table; a placement of another kind is skipped without a log line.
        std::string tipo = lower(p.tipo);
        Kind k;
        std::vector<KaUbicacion>* tabla;
        if (tipo == "banner") k = Kind::Banner, tabla = &s.ubicacionesBanners;
        else if (tipo == "interstitial") k = Kind::Inter, tabla = &s.ubicacionesInters;
        else if (tipo == "incentivado") k = Kind::Incentivado, tabla = &s.ubicacionesIncentivados;
        else if (tipo == "nativo") k = Kind::Nativo, tabla = &s.ubicacionesNativos;
        else continue;
        // The slot within the kind's tables. When two placements of one kind give the same slot,
        // the later one in the plan replaces the earlier.
        int a = p.getIndiceUbicacion();
        // A number outside the kind's placements would write past its tables: that placement is left out.
        if (a < 0 || a >= static_cast<int>(tabla->size())) {
            error("aaa PubliController: the placement " + p.id + " has no slot among the " + p.tipo + " placements");
            continue;
        }
        // The list goes into two places, the orden table that waterfallStep reads and the
        // placement itself, and both must agree. An empty list becomes none, which ends that
        // placement's waterfall at its first step.
        Orden redes = p.orden;
        if (redes && redes->empty()) redes.reset();
        orden(k)[static_cast<std::size_t>(a)] = redes;
        (*tabla)[static_cast<std::size_t>(a)] = p;
        (*tabla)[static_cast<std::size_t>(a)].orden = redes;
    }

    // Full length from the start, so slot i means the same network here and in controladoresRedes.
    // An object without an adapter leaves a default handle in its slot instead of shifting the
    // ones after it.
    s.manejadoresRedes = std::vector<engine::ObjectHandle>(controladoresRedes.size());
    for (std::size_t i = 0; i < controladoresRedes.size(); ++i) {
        engine::GameObject* o = engine().resolve(controladoresRedes[i]);
        KaControladorRedParent* adapter = o ? o->GetComponent<KaControladorRedParent>() : nullptr;
        if (!adapter) {
            error("aaa PubliController-110: Error en Controladores Redes, no se puede cargar el KaControladorRed. "
                  "the object " + std::to_string(i) + " carries no network adapter");
            continue;
        }
        (*s.manejadoresRedes)[i] = o->handle();
        // The handle is stored already, so an adapter that throws here can still be found by later
        // requests. Its failure is logged and the remaining adapters are still started.
        try {
            adapter->inicializar(*this);
        } catch (...) {
            error(std::string("aaa PubliController-110: Error en Controladores Redes, no se puede cargar el "
                              "KaControladorRed. ") + what(std::current_exception()));
        }
    }
    // Screens that offer videos need one loaded; asked for before the plan came, the preload found no network.
    ControladorIncentivado::recargarIncentivados();
}

// The plan is asked for once per run. The demo networks take their settings from it before the
// adapters exist, so no request is answered with the settings of before.
void PubliController::leerDatosApp() {
    // planRequest_ is nonzero while an answer is pending, and planInstalado() covers the time
    // after a plan has come, so a repeated call sends nothing in either case.
    if (planRequest_ || planInstalado()) return;
    ads::PlanRequest request{idApp, versionApp, placementCountsOf(*this)};
    planRequest_ = ads::fetchPlacementPlan(
        engine(), ads::AdServiceSettings::state(), request, [this](std::optional<ads::PlacementPlan> plan) {
            planRequest_ = 0;
            engine().trace().event("ad_plan", {{"installed", plan.has_value()}});
            if (!plan) return;  // the fetch has said why; no ad shows for the rest of the run
            DemoAdNetworks::state() = demoNetworksOf(*plan, redes());
            ApplyPlan(controllerPlanOf(*plan));
            // The scene on screen loaded before the plan came: its banner comes now.
            for (const std::string& name : splitAt(escenasConBanners, ','))
                if (name == engine().activeScene()) cargarBanner(0);
        });  // 0 when no request was made: the answer has come already
}

// Resolves controladoresRedes rather than the shared handles, because leerDatosApp needs the names
// before ApplyPlan has filled those handles. Objects that are gone or carry no adapter are left
// out, so positions in the result need not match slots.
std::vector<std::string> PubliController::redes() const {
    std::vector<std::string> names;
    for (engine::ObjectHandle h : controladoresRedes) {
        engine::GameObject* o = engine().resolve(h);
        if (KaControladorRedParent* adapter = o ? o->GetComponent<KaControladorRedParent>() : nullptr)
            names.push_back(adapter->red);
    }
    return names;
}

// ---- placements and waterfalls ----

std::vector<PubliController::Orden>& PubliController::orden(Kind k) {
    switch (k) {
        case Kind::Banner: return ordenBanners;
        case Kind::Inter: return ordenInters;
        case Kind::Incentivado: return ordenIncentivados;
        case Kind::Nativo: break;
    }
    return ordenNativos;
}

std::vector<int>& PubliController::cursores(Kind k) {
    Shared& s = shared();
    switch (k) {
        case Kind::Banner: return s.indicesCascadaBanner;
        case Kind::Inter: return s.indicesCascadaInter;
        case Kind::Incentivado: return s.indicesCascadaIncentivados;
        case Kind::Nativo: break;
    }
    return s.indicesCascadanativos;
}

// Has to pass before the cursor or order tables are indexed. Both must hold the slot: with three
// placements, 0 to 2 pass and -1 or 3 is logged and refused.
bool PubliController::existe(Kind k, int i) {
    if (i >= 0 && i < static_cast<int>(cursores(k).size()) && i < static_cast<int>(orden(k).size())) return true;
    const char* nombre = k == Kind::Banner ? "banner" : k == Kind::Inter ? "inter" : "incentivado";
    dev(std::string("aaa: El ") + nombre + " " + std::to_string(i) + " que estás intentando cargar no existe.");
    return false;
}

// Takes one step of a waterfall: asks the network at the cursor and returns without waiting for an
// ad. With the order "A-B" and the cursor at 0, the first call asks A, the second asks B, and the
// third finds position 2 past the end and reports the waterfall ended.
void PubliController::waterfallStep(Kind k, int i) {
    if (!existe(k, i)) return;
    int& cursor = cursores(k)[static_cast<std::size_t>(i)];
    // The cursor moves before the adapter is called. If the adapter asks for the next network from
    // inside that call, it gets the following one and not itself again.
    int pos = cursor++;
    const Orden& redes = orden(k)[static_cast<std::size_t>(i)];
    const char* nombre = k == Kind::Banner ? "banner" : k == Kind::Inter ? "inter" : "incentivado";
    // Each step in the run's trace: which network is asked, or why the waterfall ends.
    auto step = [&](const std::string& red, const char* result) {
        engine().trace().event("ad_waterfall",
                               {{"kind", nombre}, {"placement", i}, {"step", pos}, {"network", red}, {"result", result}});
    };
    // Covers a placement without a network list as well as one whose networks have all been asked.
    // The cursor has still moved on, so further steps end here too until a new request sets it
    // back to 0.
    if (!redes || pos < 0 || pos >= static_cast<int>(redes->size())) {
        step("", "ended");
        dev(std::string("aaa: La cascada ha terminado sin poder cargar ningún ") + nombre);
        return;
    }
    const std::string& red = (*redes)[static_cast<std::size_t>(pos)];
    KaControladorRedParent* adapter = getControladorRed(red);
    if (!adapter || (k == Kind::Banner && !checkBanner())) {
        // This step ends without asking the network after it; the cursor is already past this one,
        // so the next step goes on from there. Banners also stop here when the active scene is not
        // listed for them, which catches a step that arrives after a scene change.
        step(red, "no adapter");
        dev((k == Kind::Inter ? "No hay controlador para la red " : "aaa: No hay controlador para la red ") + red);
        return;
    }
    step(red, "asked");
    switch (k) {
        case Kind::Banner:
            dev("aaa: Lanzando Banner " + adapter->getRed());
            adapter->mostrarBanner(i);
            break;
        case Kind::Inter:
            dev("aaa: Lanzando Inter " + adapter->getRed());
            adapter->mostrarInterstitial(i);
            break;
        case Kind::Incentivado:
            dev("aaa: Lanzando Incentivado " + adapter->getRed());
            adapter->mostrarIncentivado(i);
            break;
        case Kind::Nativo: break;
    }
}

void PubliController::cargarBanner(int i) {
    dev("aaa PubliController-290: Cargando Banner " + std::to_string(i));
    if (!existe(Kind::Banner, i)) return;
    // A fresh request starts again at the first network, whereas cargarSiguienteBanner goes on
    // from wherever the cursor stands.
    cursores(Kind::Banner)[static_cast<std::size_t>(i)] = 0;
    waterfallStep(Kind::Banner, i);
}

void PubliController::cargarSiguienteBanner(int i) { waterfallStep(Kind::Banner, i); }

// Goes through Instance(), so the call does nothing while there is no controller.
void PubliController::cargarInter(int i) {
    if (PubliController* c = Instance()) c->interRequest(i);
}

void PubliController::cargarSiguienteInter(int i) {
    if (PubliController* c = Instance()) c->waterfallStep(Kind::Inter, i);
}

// Starts an interstitial waterfall only if enough time has passed since the last one. The
// successive gaps are used up first, one per accepted request, and then the fixed gap applies.
void PubliController::interRequest(int i) {
    dev("aaa11: Cargando Inter " + std::to_string(i));
    if (!existe(Kind::Inter, i)) return;
    Shared& s = shared();
    // Set back before the time checks, so even a request refused for coming too early leaves the
    // waterfall at its first network.
    cursores(Kind::Inter)[static_cast<std::size_t>(i)] = 0;
    std::int64_t now = Time_now();
    // Such a placement skips the time checks and also leaves the last time and the list of gaps
    // untouched, so it does not delay the ordinary interstitials.
    if (s.ubicacionesInters[static_cast<std::size_t>(i)].ignorarTiempos) {
        waterfallStep(Kind::Inter, i);
        return;
    }
    // The wait must be longer than the gap, not equal to it. With gaps 30 and 90, a fixed 60 and
    // the last interstitial at 1000, a request at 1030 is refused and one at 1031 passes; the next
    // passes from 1122, and from then on each wait must exceed 60.
    if (tiempos_entre_inters && indice_tiempos_entre_inters >= 0 &&
        indice_tiempos_entre_inters < static_cast<int>(tiempos_entre_inters->size())) {
        int gap = (*tiempos_entre_inters)[static_cast<std::size_t>(indice_tiempos_entre_inters)];
        if (now - s.tiempo_ultimo_inter <= gap) return;
        ++indice_tiempos_entre_inters;
    } else if (now - s.tiempo_ultimo_inter <= tiempoEntreInterstitials) {
        return;
    }
    // Recorded when the waterfall starts, not when an ad appears, so a waterfall that finds no ad
    // still begins a new wait.
    s.tiempo_ultimo_inter = now;
    waterfallStep(Kind::Inter, i);
}

void PubliController::ClickMoreApps(int i) {
    if (!existe(Kind::Inter, i)) return;
    // Putting the old time back afterwards keeps this request from delaying the next ordinary
    // interstitial. The request itself still has to pass the time checks, and when it does it can
    // use up one of the successive gaps.
    std::int64_t kept = shared().tiempo_ultimo_inter;
    interRequest(i);
    shared().tiempo_ultimo_inter = kept;
}

void PubliController::mostrarIncentivado(int i) {
    dev("aaa: Mostrando Incentivado " + std::to_string(i));
    if (!existe(Kind::Incentivado, i)) return;
    // A video shown without a request pays no earlier request's callback.
    if (auto* relay = RecompensaIncentivadoController::recompensa()) relay->acRewarded.reset();
    // Told before any network is asked, so it hears of the request even when the waterfall ends
    // without a video.
    if (auto* counter = ControladorIncentivado::_Instance()) counter->incentivadoUsado();
    cursores(Kind::Incentivado)[static_cast<std::size_t>(i)] = 0;
    waterfallStep(Kind::Incentivado, i);
}

// Shows the rewarded video of slot 0 with a callback for its reward. If that slot does not exist
// it returns before touching the relay, and the callback is dropped without being called.
void PubliController::mostrarIncentivadoAc(std::function<void(bool)> callback) {
    if (!existe(Kind::Incentivado, 0)) return;
    cursores(Kind::Incentivado)[0] = 0;
    // Stored before the waterfall starts, so it is in place even if an adapter gives the reward
    // during its own call. It replaces a callback left by an earlier request. Without a relay the
    // video is still asked for.
    if (auto* relay = RecompensaIncentivadoController::recompensa()) relay->acRewarded = std::move(callback);
    else error("aaa PubliController: no reward relay: a reward of this video would reach no one");
    if (auto* counter = ControladorIncentivado::_Instance()) counter->incentivadoUsado();
    waterfallStep(Kind::Incentivado, 0);
}

void PubliController::cargarSiguienteIncentivado(int i) {
    if (PubliController* c = Instance()) c->waterfallStep(Kind::Incentivado, i);
}

// Looks the object up again on each call instead of keeping a pointer, since a network's object
// can go away after the plan is installed. Null means no plan, a slot out of range, a lost object
// or one without an adapter, so callers must test for it.
KaControladorRedParent* PubliController::adapterAt(std::size_t slot) const {
    const auto& handlers = shared().manejadoresRedes;
    if (!handlers || slot >= handlers->size()) return nullptr;
    engine::GameObject* o = engine().resolve((*handlers)[slot]);
    return o ? o->GetComponent<KaControladorRedParent>() : nullptr;
}

// Asks every network to load a rewarded video, not just the first in a waterfall. Each slot's
// failure is kept to itself, so one broken adapter does not stop the others from loading.
void PubliController::cargarIncentivado() {
    for (std::size_t i = 0; i < controladoresRedes.size(); ++i) {
        std::string failure;
        // Tested before adapterAt, which also returns null when there are no handles; the other
        // order would blame the object for a plan that has not come yet.
        if (!planInstalado()) failure = "the network adapters do not exist yet ";
        else if (KaControladorRedParent* adapter = adapterAt(i)) {
            try {
                adapter->cargarIncentivado();
            } catch (...) {
                failure = std::string(what(std::current_exception())) + " ";
            }
        } else {
            failure = "the object carries no network adapter ";
        }
        if (failure.empty()) continue;
        std::string line = "aaa PubliController-91: Error en Controladores Redes, no se puede cargar el Incentivado. " +
                           failure + "con la red num " + std::to_string(i);
        // Before the plan comes there is nothing to load from: expected at start, a developer line only.
        if (planInstalado()) error(line);
        else dev(line);
    }
}

void PubliController::OcultarBanners() {
    const auto& handlers = shared().manejadoresRedes;
    if (!handlers) return;
    for (std::size_t i = 0; i < handlers->size(); ++i) {
        KaControladorRedParent* adapter = adapterAt(i);
        if (!adapter) continue;
        try {
            adapter->ocultarBanner();
        } catch (...) {
            // Unlike cargarIncentivado, a throw here ends the whole pass, and the adapters in
            // later slots are not asked to hide.
            error(std::string("aaa PubliController: hiding the banners stopped: ") + what(std::current_exception()));
            return;
        }
    }
}

bool PubliController::checkBanner() const {
    const std::string& scene = engine().activeScene();
    for (const std::string& name : splitAt(escenasConBanners, ','))
        if (name == scene) return true;
    return false;
}

KaControladorRedParent* PubliController::getControladorRed(const std::string& red) {
    PubliController* c = Instance();
    if (!c) return nullptr;
    c->dev("aaa PubliController-142: Obteniendo el controlador para la red: " + red);
    // The loop below dereferences the optional handle list, so this test must come first.
    if (!c->planInstalado()) {
        // Until the plan comes there are no adapters: expected at start, so a developer line only.
        c->dev("aaa PubliController-153: Error obteniendo el controlador para la red: "
               "the network adapters do not exist yet");
        return nullptr;
    }
    // Names are compared without regard to case on both sides. If two adapters carry the same
    // name, the one in the lower slot is used.
    std::string wanted = lower(red);
    for (std::size_t i = 0; i < shared().manejadoresRedes->size(); ++i)
        if (KaControladorRedParent* adapter = c->adapterAt(i); adapter && lower(adapter->red) == wanted) return adapter;
    c->dev("aaa PubliController-123: No hay ningún manejador de red para " + red);
    return nullptr;
}

// The hyphen is the separator, so a network name in these lists cannot contain one: "A-B-C" is
// three networks. An empty text gives one empty name, not an empty list, and so still takes up a
// step of the waterfall.
std::vector<std::string> PubliController::dividirRedes(const std::string& text) { return splitAt(text, '-'); }

// Unix time rounded down to whole seconds, the unit of the gaps it is compared with. A request at
// 1000.9 is stored as 1000, so with a gap of 60 the next one passes at 1061.0. Without a
// controller the result is 0.
std::int64_t PubliController::Time_now() {
    PubliController* c = Instance();
    if (!c) return 0;
    auto now = static_cast<std::int64_t>(std::floor(c->engine().clock().unixSeconds()));
    c->dev("aaa Tiempo desde ultimo inter: " + std::to_string(now - shared().tiempo_ultimo_inter));
    return now;
}

// ---- scenes ----

void PubliController::OnSceneLoaded(const std::string& scene) {
    // Old banners are hidden before the new scene's banner is requested; the other way round, the
    // new one could be hidden as soon as it appeared.
    OcultarBanners();
    for (const std::string& name : splitAt(escenasConBanners, ','))
        if (name == scene) cargarBanner(0);
    // A listed scene returns before the interstitial request, so it neither shows one nor restarts
    // the wait. Other scenes ask for placement 0, still subject to the time checks.
    for (const std::string& name : splitAt(escenasSinInters, ','))
        if (name == scene) return;
    cargarInter(0);
}

// ---- events ----

void PubliController::InterstitialOpened(const std::string& red) {
    InterstitialEventArgs args;
    args.setRed(red);
    try {
        OnInterstitialOpened.raise(*this, args);
    } catch (...) {
        // A failing handler ends this raising; the ad goes on.
    }
}

void PubliController::InterstitialCerrado(const std::string& red) {
    InterstitialEventArgs args;
    args.setRed(red);
    try {
        OnInterstitialClosed.raise(*this, args);
    } catch (...) {
        // A failing handler ends this raising; the ad goes on.
    }
}

// Passes the news that a network has a rewarded video loaded to the event's handlers. A handler's
// exception is logged and stops here, so it does not reach the caller.
void PubliController::IncentivadoCargado(const std::string& red) {
    dev("aaa PubliController-98: Incentivado Cargado: " + red);
    IncentivadoEventArgs args;
    args.setRed(red);
    try {
        OnIncentivadoCargado.raise(*this, args);
    } catch (...) {
        error(std::string("aaa PubliController: a handler of the loaded video failed: ") + what(std::current_exception()));
    }
}

void PubliController::RecompensaIncentivado(const std::string& red) {
    IncentivadoEventArgs args;
    args.setRed(red);
    try {
        DarRecompensaIncentivado.raise(*this, args);
    } catch (...) {
        error(std::string("aaa PubliController: a handler of the reward failed: ") + what(std::current_exception()));
    }
    // Written even when a handler threw, since the exception has been caught above; the line shows
    // that the reward was announced, not that a handler paid it.
    dev("aaa PubliController-88: Dar recompensa: " + red);
}

void PubliController::dev(const std::string& line) const { engine().log().dev(line); }
void PubliController::error(const std::string& line) const { engine().log().error(line); }
