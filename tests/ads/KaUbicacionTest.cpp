#include <gtest/gtest.h>

#include "../platform/TestEngine.h"
#include "ads/AdKind.h"
#include "ads/DefaultPlacements.h"
#include "ads/DeviceLocale.h"
#include "ads/KaUbicacion.h"

namespace {

using ads::AdKind;
using ads::KaUbicacion;

TEST(KaUbicacion, ConstructorKeepsTheSevenValuesInOrder) {
    KaUbicacion u("App-Banner-320x50px-2", "Banner", 320, 50, std::vector<std::string>{"Admob", "Nuestra"}, "strip",
                  true);
    EXPECT_EQ(u.id, "App-Banner-320x50px-2");
    EXPECT_EQ(u.tipo, "Banner");
    EXPECT_EQ(u.width, 320);
    EXPECT_EQ(u.heigth, 50);
    EXPECT_EQ(u.orden, (std::vector<std::string>{"Admob", "Nuestra"}));
    EXPECT_EQ(u.descripcion, "strip");
    EXPECT_TRUE(u.ignorarTiempos);
}

TEST(KaUbicacion, IndexIsTheLastPartMinusOneOrMinusOneWhenItIsNoNumber) {
    struct Case {
        const char* id;
        int index;
    } cases[] = {
        {"PorDefecto-Interstitial-720x1080px-1", 0},
        {"X-Interstitial-2", 1},
        {"7", 6},
        {"A-0", -1},              // number 0: index -1, which no table has
        {"A-", -1},               // nothing after the dash
        {"", -1},
        {"A-x2", -1},
        {"A-2 ", -1},             // the number must fill the part
        {"A-99999999999999", -1}, // beyond an int
        {"A--2147483648", -1},    // no int is one below the smallest
        {"A-+3", 2},
    };
    for (auto& c : cases) EXPECT_EQ(KaUbicacion(c.id, "", 0, 0, {}, "", false).getIndiceUbicacion(), c.index) << c.id;
}

TEST(DefaultPlacements, OnePerDefaultWaterfallNamedAndSizedByKind) {
    auto inters = ads::defaultPlacements(AdKind::Interstitial, {"Admob-Nuestra", "Nuestra"});
    ASSERT_EQ(inters.size(), 2u);
    EXPECT_EQ(inters[0], KaUbicacion("PorDefecto-Interstitial-720x1080px-1", "Interstitial", 720, 1080,
                                     std::vector<std::string>{"Admob", "Nuestra"}, "Interstitial", false));
    EXPECT_EQ(inters[0].getIndiceUbicacion(), 0);
    EXPECT_EQ(inters[1].id, "PorDefecto-Interstitial-720x1080px-2");
    EXPECT_EQ(inters[1].getIndiceUbicacion(), 1);

    struct Case {
        AdKind kind;
        const char* id;
        const char* tipo;
        int w, h;
        const char* descripcion;
    } cases[] = {
        {AdKind::Banner, "PorDefecto-Banner-728x90px-1", "Banner", 728, 90, "Banner"},
        {AdKind::Incentivado, "PorDefecto-Incentivado-720x1080px-1", "Incentivado", 720, 1080, "Incentivados"},
        {AdKind::Nativo, "PorDefecto-Nativo-720x720px-1", "Nativo", 720, 720, "Nativos"},
    };
    for (auto& c : cases) {
        auto one = ads::defaultPlacements(c.kind, {"Velora"});
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0], KaUbicacion(c.id, c.tipo, c.w, c.h, std::vector<std::string>{"Velora"}, c.descripcion, false));
    }
    EXPECT_EQ(ads::splitWaterfall("Admob--Nuestra"), (std::vector<std::string>{"Admob", "", "Nuestra"}));
}

TEST(AdKind, NamedWithoutRegardToCase) {
    EXPECT_EQ(ads::adKindOf("BANNER"), AdKind::Banner);
    EXPECT_EQ(ads::adKindOf("interstitial"), AdKind::Interstitial);
    EXPECT_EQ(ads::adKindOf("Incentivado"), AdKind::Incentivado);
    EXPECT_EQ(ads::adKindOf("nAtIvO"), AdKind::Nativo);
    EXPECT_EQ(ads::adKindOf("Video"), std::nullopt);
    EXPECT_EQ(ads::adKindOf(""), std::nullopt);
}

TEST(DeviceLocale, TwoLettersCasedOrZeroZero) {
    EXPECT_EQ(ads::paisFromLocale("ar"), "AR");
    EXPECT_EQ(ads::paisFromLocale("USA"), "US");
    EXPECT_EQ(ads::paisFromLocale("A"), "00");
    EXPECT_EQ(ads::paisFromLocale(""), "00");  // a locale without a country
    EXPECT_EQ(ads::idiomaFromLocale("Español"), "es");
    EXPECT_EQ(ads::idiomaFromLocale("DE"), "de");
    EXPECT_EQ(ads::idiomaFromLocale("e"), "00");
}

TEST(DeviceLocale, ComesFromTheRunnersLanguageAndCountry) {
    enginetest::TempDir dir;
    auto config = enginetest::headlessConfig(dir.path);
    config.lang = "ES";
    config.country = "ar";
    engine::Engine e(config);
    EXPECT_EQ(ads::getPaisAndroid(e), "AR");
    EXPECT_EQ(ads::getIdiomaAndroid(e), "es");
}

}  // namespace
