#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "AdsFixture.h"
#include "ads/KaUbicacion.h"
#include "platform/SettingsStore.h"

using adstest::Ads;

namespace {

TEST(KaUbicacion, ThePlacementIndexIsTheLastNumberMinusOne) {
    struct Case {
        const char* id;
        int index;
    };
    const Case cases[] = {
        {"PorDefecto-Interstitial-720x1080px-1", 0}, {"x-2", 1}, {"12", 11}, {"Banner-", -1},
        {"Banner-dos", -1},  {"Banner-3a", -1},      {"", -1},   {"Banner-99999999999", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(KaUbicacion(c.id, "Banner", 1, 1, std::nullopt, "", false).getIndiceUbicacion(), c.index) << c.id;
}

TEST_F(Ads, TheDefaultPlacementsComeFromTheDefaultWaterfalls) {
    start([](PubliController& c) {
        c.ordenPorDefectoInters = {"Admob-Velora", "Velora"};
        c.ordenPorDefectoNativos = {"Admob-Nuestra"};
    }, false);
    auto& s = PubliController::shared();
    ASSERT_EQ(s.ubicacionesInters.size(), 2u);
    EXPECT_EQ(s.ubicacionesInters[0].id, "PorDefecto-Interstitial-720x1080px-1");
    EXPECT_EQ(s.ubicacionesInters[1].getIndiceUbicacion(), 1);
    EXPECT_EQ(s.ubicacionesInters[0].width, 720);
    EXPECT_EQ(s.ubicacionesInters[0].heigth, 1080);
    EXPECT_EQ(pc().ordenInters[1], (std::vector<std::string>{"Velora"}));
    EXPECT_EQ(s.ubicacionesInters[0].orden, pc().ordenInters[0]);
    EXPECT_EQ(s.ubicacionesNativos[0].id, "PorDefecto-Nativo-720x720px-1");
    EXPECT_EQ(s.ubicacionesNativos[0].descripcion, "Nativos");
    EXPECT_EQ(s.ubicacionesIncentivados[0].descripcion, "Incentivados");
    EXPECT_EQ(s.indicesCascadaInter, (std::vector<int>{0, 0}));
    EXPECT_EQ(logged("aaa: AR - es"), 1);
}

// Before a plan: every show request ends at the adapter lookup, preloading finds no network,
// and the spacing clock still moves. A start always asks before its plan has come, so those are
// developer lines, not errors.
TEST_F(Ads, WithoutAPlanNoAdIsShown) {
    start({}, false);
    pc().cargarIncentivado();
    EXPECT_EQ(logged("aaa PubliController-91: Error en Controladores Redes, no se puede cargar el Incentivado. "
                     "the network adapters do not exist yet con la red num 1"), 1);
    PubliController::cargarInter(0);
    EXPECT_EQ(PubliController::shared().tiempo_ultimo_inter, static_cast<std::int64_t>(adstest::kLaunch));
    EXPECT_TRUE(loggedStart("aaa PubliController-153: Error obteniendo el controlador para la red: "));
    EXPECT_FALSE(loggedStart("error: ")) << "waiting for the plan is no error";
    pc().mostrarIncentivadoAc([](bool) { ADD_FAILURE() << "no video without a plan"; });
    run(8.0);
    EXPECT_EQ(fullScreen(), "none");
}

// A waterfall moves to the next network only when the one asked cannot deliver.
TEST_F(Ads, TheWaterfallMovesOnWhenANetworkCannotDeliver) {
    enum class Kind { Banner, Inter, Rewarded };
    DemoNetworkSettings fill{}, empty{.fill = false}, broken{.errorCode = 5};
    struct Case {
        const char* what;
        Kind kind;
        DemoNetworkSettings admob, velora;
        const char* shown;    // whose creative is up
        int cursor;           // the placement's cursor afterwards
        const char* logLine;  // a line the request logs
    };
    const Case cases[] = {
        {"interstitial, AdMob fills", Kind::Inter, fill, fill, "Admob", 1, "aaa: Lanzando Inter Admob"},
        {"interstitial, AdMob has no fill", Kind::Inter, empty, fill, "Velora", 2, "aaa: Lanzando Inter Velora"},
        {"interstitial, both fail", Kind::Inter, broken, broken, "none", 3,
         "aaa: La cascada ha terminado sin poder cargar ningún inter"},
        {"rewarded, AdMob fills", Kind::Rewarded, fill, fill, "Admob", 1, "aaa Incentivado de Admob está listo => Mostrando"},
        {"rewarded, AdMob errs", Kind::Rewarded, broken, fill, "Velora", 2, "aaa: Lanzando Incentivado Velora"},
        {"rewarded, both fail", Kind::Rewarded, empty, broken, "none", 2,
         "aaa: Velora Incentivado => Rewarded video is not ready at the moment! Please try again later!"},
        {"banner, AdMob fills", Kind::Banner, fill, fill, "Admob", 1, "aaa: Lanzando Banner Admob"},
        {"banner, AdMob has no fill", Kind::Banner, empty, fill, "Velora", 2, "aaa: Lanzando Banner Velora"},
        {"banner, both fail", Kind::Banner, broken, broken, "none", 3,
         "aaa: La cascada ha terminado sin poder cargar ningún banner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start([](PubliController& p) { p.escenasConBanners = "Boot"; }, true,
              {{"Admob", c.admob}, {"Velora", c.velora}});
        run(3.0);  // the networks start and preload
        switch (c.kind) {
            case Kind::Inter: PubliController::cargarInter(0); break;
            case Kind::Rewarded: pc().mostrarIncentivadoAc([](bool) {}); break;
            case Kind::Banner: pc().cargarBanner(0); break;
        }
        run(3.0);
        if (c.kind == Kind::Banner) EXPECT_EQ(banner(), c.shown);
        else EXPECT_EQ(fullScreen(), c.shown);
        const auto& s = PubliController::shared();
        int cursor = c.kind == Kind::Inter ? s.indicesCascadaInter[0]
                     : c.kind == Kind::Banner ? s.indicesCascadaBanner[0]
                                              : s.indicesCascadaIncentivados[0];
        EXPECT_EQ(cursor, c.cursor);
        EXPECT_GE(logged(c.logLine), 1);
        e.reset();
    }
}

TEST_F(Ads, ANetworkIsFoundWhateverTheCaseOfItsName) {
    start();
    EXPECT_EQ(PubliController::getControladorRed("admob"), &admob());
    EXPECT_EQ(PubliController::getControladorRed("VELORA"), &velora());
    EXPECT_EQ(PubliController::getControladorRed("Nuestra"), nullptr);
    EXPECT_EQ(logged("aaa PubliController-123: No hay ningún manejador de red para Nuestra"), 1);
}

// A network named in a waterfall without an adapter ends the request there; it is not skipped.
TEST_F(Ads, AWaterfallStopsAtANetworkWithoutAdapter) {
    start([](PubliController& c) { c.ordenPorDefectoInters = {"Nuestra-Admob"}; });
    run(3.0);
    PubliController::cargarInter(0);
    run(2.0);
    EXPECT_EQ(fullScreen(), "none");
    EXPECT_EQ(logged("No hay controlador para la red Nuestra"), 1);
}

TEST_F(Ads, APlacementThatDoesNotExistTouchesNothing) {
    start();
    auto& s = PubliController::shared();
    PubliController::cargarInter(5);
    pc().ClickMoreApps(-1);
    pc().cargarBanner(3);
    pc().mostrarIncentivado(1);
    EXPECT_EQ(s.tiempo_ultimo_inter, 0);
    EXPECT_EQ(logged("aaa: El inter 5 que estás intentando cargar no existe."), 1);
    EXPECT_EQ(logged("aaa: El inter -1 que estás intentando cargar no existe."), 1);
    EXPECT_EQ(logged("aaa: El banner 3 que estás intentando cargar no existe."), 1);
    EXPECT_EQ(logged("aaa: El incentivado 1 que estás intentando cargar no existe."), 1);
}

// ---- spacing ----

class Spacing : public Ads {
protected:
    // Requests interstitial placement `i` at `t` seconds after launch; true when it passed the spacing test.
    bool requestAt(double t, int i = 0, bool moreApps = false) {
        e->clock().set(adstest::kLaunch + t);
        int lookups = logged("aaa PubliController-142: Obteniendo el controlador para la red: Admob");
        if (moreApps) pc().ClickMoreApps(i);
        else PubliController::cargarInter(i);
        return logged("aaa PubliController-142: Obteniendo el controlador para la red: Admob") > lookups;
    }
    void plan(std::optional<std::vector<int>> gaps, bool moreAppsIgnoresTimes) {
        start([](PubliController& c) { c.ordenPorDefectoInters = {"Admob", "Admob"}; }, false);
        PubliController::Plan p = pc().planPorDefecto();
        p.tiempoEntreInterstitials = 60;
        p.tiempos_entre_inters = gaps;
        for (auto& u : p.ubicaciones)
            if (u.tipo == "Interstitial" && u.getIndiceUbicacion() == 1) u.ignorarTiempos = moreAppsIgnoresTimes;
        pc().ApplyPlan(p);
    }
};

TEST_F(Spacing, TheFixedGapHoldsInterstitialsBack) {
    plan(std::nullopt, false);
    EXPECT_TRUE(requestAt(0)) << "the clock starts at 0: the first request passes";
    EXPECT_FALSE(requestAt(60)) << "exactly the gap after the last one";
    EXPECT_TRUE(requestAt(61));
    EXPECT_FALSE(requestAt(100));
    EXPECT_EQ(PubliController::shared().tiempo_ultimo_inter, static_cast<std::int64_t>(adstest::kLaunch) + 61);
}

TEST_F(Spacing, ThePlansGapListComesFirstThenTheFixedGap) {
    plan(std::vector<int>{30, 90}, false);
    struct Step {
        double t;
        bool passes;
    };
    // The first request is tested against 30 (and passes: the clock starts at 0), the next ones
    // against 90 until one passes, and from then on against the fixed 60.
    const Step steps[] = {{0, true}, {31, false}, {90, false}, {91, true}, {151, false}, {152, true}, {212, false}};
    for (const Step& s : steps) EXPECT_EQ(requestAt(s.t), s.passes) << "at " << s.t;
}

TEST_F(Spacing, APlacementThatIgnoresTheTimesShowsAnyTimeAndDelaysNothing) {
    plan(std::nullopt, true);
    EXPECT_TRUE(requestAt(0));
    EXPECT_TRUE(requestAt(1, 1));
    EXPECT_TRUE(requestAt(2, 1, true));
    EXPECT_TRUE(requestAt(61)) << "the more-apps requests did not move the clock";
}

TEST_F(Spacing, MoreAppsKeepsTheClockButNotTheSpacingTest) {
    plan(std::nullopt, false);
    EXPECT_TRUE(requestAt(0));
    EXPECT_FALSE(requestAt(5, 1, true)) << "right after a level interstitial";
    EXPECT_TRUE(requestAt(70, 1, true));
    EXPECT_TRUE(requestAt(75)) << "the more-apps interstitial did not delay the level one";
}

// ---- scenes ----

TEST_F(Ads, EachSceneLoadHidesBannersAndFollowsTheSceneLists) {
    struct Case {
        const char* scene;
        int banners;  // banner requests its load makes
        bool inter;   // whether it asks for an interstitial
    };
    const Case cases[] = {
        {"MainGame", 2, true},   // listed twice among the banner scenes
        {"MainMenu", 1, false},  // listed among the scenes without interstitials too
        {"Other", 0, true},
        {"Juego", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        start([](PubliController& p) {
            p.escenasConBanners = "Boot,MainGame,MainMenu,MainGame,maingame";
            p.escenasSinInters = "Juego,MainMenu";
        });
        EXPECT_EQ(logged("aaa PubliController-290: Cargando Banner 0"), 0) << "the first scene is not a scene load";
        run(3.0);
        pc().cargarBanner(0);  // a banner up before the load
        run(2.0);
        load(c.scene);
        EXPECT_EQ(banner(), "none") << "hidden at the load, until a new one comes";
        EXPECT_EQ(logged("aaa PubliController-290: Cargando Banner 0"), 1 + c.banners);
        EXPECT_EQ(logged("aaa11: Cargando Inter 0"), c.inter ? 1 : 0);
        e.reset();
    }
}

TEST_F(Ads, ABannerOutsideTheBannerScenesIsNeverShown) {
    start([](PubliController& p) { p.escenasConBanners = "MainMenu"; });
    run(3.0);
    pc().cargarBanner(0);
    run(2.0);
    EXPECT_EQ(banner(), "none");
    EXPECT_EQ(logged("aaa: No hay controlador para la red Admob"), 1);
}

// ---- events ----

TEST_F(Ads, HandlersAreCalledInOrderAndCanLeave) {
    start();
    std::vector<std::string> calls;
    auto a = pc().OnInterstitialOpened.add([&](PubliController& s, const InterstitialEventArgs& x) {
        EXPECT_EQ(&s, &pc());
        calls.push_back("a:" + x.getRed());
    });
    pc().OnInterstitialOpened.add([&](PubliController&, const InterstitialEventArgs& x) { calls.push_back("b:" + x.Red); });
    pc().InterstitialOpened("Velora");
    pc().OnInterstitialOpened.remove(a);
    pc().InterstitialOpened("Admob");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Velora", "b:Velora", "b:Admob"}));
    EXPECT_EQ(InterstitialEventArgs().getRed(), "Unknown");
}

TEST_F(Ads, AFailingInterstitialHandlerEndsTheRaisingQuietly) {
    start();
    int later = 0;
    pc().OnInterstitialClosed.add([](PubliController&, const InterstitialEventArgs&) { throw std::runtime_error("x"); });
    pc().OnInterstitialClosed.add([&](PubliController&, const InterstitialEventArgs&) { ++later; });
    pc().InterstitialCerrado("Admob");
    EXPECT_EQ(later, 0);
}

// Subscriptions made at the same time from several threads all land.
TEST(PubliEvent, ConcurrentSubscriptionsAreNeverLost) {
    struct Sender {};
    PubliEvent<Sender, IncentivadoEventArgs> event;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                auto token = event.add([&](Sender&, const IncentivadoEventArgs&) { ++calls; });
                if (i % 2) event.remove(token);
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(event.size(), 1000u);
    Sender s;
    event.raise(s, IncentivadoEventArgs{});
    EXPECT_EQ(calls.load(), 1000);
}

// ---- network adapters ----

TEST_F(Ads, AShownInterstitialStillReportsItsClosingAfterTheNextOneLoads) {
    start();
    std::vector<std::string> events;
    pc().OnInterstitialOpened.add([&](PubliController&, const InterstitialEventArgs& a) { events.push_back("open " + a.Red); });
    pc().OnInterstitialClosed.add([&](PubliController&, const InterstitialEventArgs& a) { events.push_back("close " + a.Red); });
    run(3.0);
    PubliController::cargarInter(0);
    run(2.0);  // the next interstitial has loaded meanwhile
    EXPECT_TRUE(admob().interstitial->IsLoaded());
    admobNet().closeFullScreen();
    EXPECT_EQ(events, (std::vector<std::string>{"open Admob", "close Admob"}));
}

TEST_F(Ads, ARefusedConsentAsksAdMobForNonPersonalisedAds) {
    for (int consent : {-1, 1, 2}) {  // -1: never answered
        SCOPED_TRACE(consent);
        start();
        if (consent > 0) e->settings().SetInt("GDPR_Aceptado", consent);
        run(3.0);
        pc().cargarIncentivado();
        bool npa = admob().rewardedAd->lastRequest().extras.count("npa") > 0;
        EXPECT_EQ(npa, consent == 2);
        e.reset();
    }
}

// A failed Velora video load says nothing about banners: the banner waterfall stays where it is.
TEST_F(Ads, AVeloraVideoErrorLeavesTheBannerAlone) {
    start([](PubliController& p) {
        p.escenasConBanners = "Boot";
        p.ordenPorDefectoBanners = {"Velora-Admob"};
    }, true, {{"Velora", {}}});
    run(3.0);
    pc().cargarBanner(0);
    run(2.0);
    EXPECT_EQ(banner(), "Velora");
    DemoAdNetworks::state().byNetwork["Velora"].errorCode = 4;
    velora().sdk()->Show("video");  // the loaded one used up, the next load fails
    veloraNet().closeFullScreen();
    velora().sdk()->Load("video");
    run(2.0);
    EXPECT_TRUE(loggedStart("aaa: Velora -> error 4 (video)"));
    EXPECT_EQ(PubliController::shared().indicesCascadaBanner[0], 1);
    EXPECT_EQ(banner(), "Velora");
}

}  // namespace
