#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "ads/PlacementPlan.h"

namespace {

using ads::KaUbicacion;
using ads::PlacementCounts;
using nlohmann::json;

// A plan as the ad service sends it, with two interstitial placements and one of each other kind.
json plan() {
    return json::parse(R"({
      "id": 4, "tiempo_entre_inter": 45, "nombre": "brasquel",
      "tiempo_entre_inters": [30, 90],
      "categories": ["puzzle", "casual"],
      "ubicaciones": [
        {"id_ubicacion": "App-Banner-320x50px-1", "nombre_ubicacion": "Banner", "resolucion_ubicacion": "320 x 50 px",
         "orden_redes": ["Velora", "Nuestra"], "descripcion": "strip", "ignorarTiempos": false},
        {"id_ubicacion": "App-Interstitial-720x1080px-2", "nombre_ubicacion": "INTERSTITIAL",
         "resolucion_ubicacion": "720x1080px", "orden_redes": ["Nuestra"], "descripcion": "more apps",
         "ignorarTiempos": true},
        {"id_ubicacion": "App-Video-1", "nombre_ubicacion": "Video", "orden_redes": ["Admob"]}
      ],
      "demo": {"Admob": {"fill": false}, "Velora": {"error": 3, "latency": 1.5}}
    })");
}

const PlacementCounts kCounts{1, 2, 1, 1};

std::string bracketed(const json& j) { return "[" + j.dump() + "]"; }

std::optional<ads::PlacementPlan> read(const std::string& body, PlacementCounts counts, std::string& error) {
    return ads::readPlacementPlan(body, counts, error);
}

TEST(PlacementPlan, ReadsTheSpacingCategoriesPlacementsAndDemoSettings) {
    std::string error;
    auto p = read(bracketed(plan()), kCounts, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(p->tiempoEntreInterstitials, 45);
    EXPECT_EQ(p->tiemposEntreInters, (std::vector<int>{30, 90}));
    EXPECT_EQ(p->categories, (std::vector<std::string>{"puzzle", "casual"}));
    // The placement of another kind is read and left out.
    ASSERT_EQ(p->placements.size(), 2u);
    EXPECT_EQ(p->placements[0], KaUbicacion("App-Banner-320x50px-1", "Banner", 320, 50,
                                            std::vector<std::string>{"Velora", "Nuestra"}, "strip", false));
    EXPECT_EQ(p->placements[1].tipo, "INTERSTITIAL");
    EXPECT_EQ(p->placements[1].getIndiceUbicacion(), 1);
    EXPECT_TRUE(p->placements[1].ignorarTiempos);
    EXPECT_EQ(p->demoNetwork("admob"), (ads::DemoNetwork{false, 0.0, 0}));
    EXPECT_EQ(p->demoNetwork("VELORA"), (ads::DemoNetwork{true, 1.5, 3}));
    EXPECT_EQ(p->demoNetwork("Nuestra"), std::nullopt);
}

TEST(PlacementPlan, ShippedDemoPlanReadsWithTwoInterstitialPlacements) {
    std::ifstream in(BRASQUEL_ASSETS_DIR "/ads/plan.json");
    json shipped = json::parse(in);
    std::string error;
    auto p = read(bracketed(shipped), kCounts, error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->placements.size(), 5u);
    EXPECT_TRUE(p->demoNetwork("Admob"));
    EXPECT_TRUE(p->demoNetwork("Velora"));
}

// What the reader makes of single changes to the plan that it still reads.
TEST(PlacementPlan, EdgesThatStillRead) {
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::function<void(const ads::PlacementPlan&)> check;
    } cases[] = {
        {"no fixed gap: 60 s", [](json& j) { j.erase("tiempo_entre_inter"); },
         [](auto& p) { EXPECT_EQ(p.tiempoEntreInterstitials, 60); }},
        {"gap list [0] is absent", [](json& j) { j["tiempo_entre_inters"] = {0}; },
         [](auto& p) { EXPECT_EQ(p.tiemposEntreInters, std::nullopt); }},
        {"gap list [] is absent", [](json& j) { j["tiempo_entre_inters"] = json::array(); },
         [](auto& p) { EXPECT_EQ(p.tiemposEntreInters, std::nullopt); }},
        {"categories [\"\"] are absent", [](json& j) { j["categories"] = {""}; },
         [](auto& p) { EXPECT_EQ(p.categories, std::nullopt); }},
        {"orden_redes [\"\"] leaves no waterfall", [](json& j) { j["ubicaciones"][0]["orden_redes"] = {""}; },
         [](auto& p) { EXPECT_EQ(p.placements[0].orden, std::nullopt); }},
        {"no resolution gives 0 x 0", [](json& j) { j["ubicaciones"][0].erase("resolucion_ubicacion"); },
         [](auto& p) { EXPECT_EQ(std::pair(p.placements[0].width, p.placements[0].heigth), std::pair(0, 0)); }},
        {"missing strings are empty",
         [](json& j) {
             j["ubicaciones"][0].erase("descripcion");
             j["ubicaciones"][0].erase("ignorarTiempos");
         },
         [](auto& p) {
             EXPECT_EQ(p.placements[0].descripcion, "");
             EXPECT_FALSE(p.placements[0].ignorarTiempos);
         }},
        {"numbers and booleans in strings",
         [](json& j) {
             j["tiempo_entre_inter"] = "15";
             j["tiempo_entre_inters"] = {"5", 10};
             j["ubicaciones"][0]["ignorarTiempos"] = "True";
         },
         [](auto& p) {
             EXPECT_EQ(p.tiempoEntreInterstitials, 15);
             EXPECT_EQ(p.tiemposEntreInters, (std::vector<int>{5, 10}));
             EXPECT_TRUE(p.placements[0].ignorarTiempos);
         }},
        {"no placements", [](json& j) { j["ubicaciones"] = json::array(); },
         [](auto& p) { EXPECT_TRUE(p.placements.empty()); }},
        {"no demo settings", [](json& j) { j.erase("demo"); }, [](auto& p) { EXPECT_TRUE(p.demo.empty()); }},
        {"a later placement of the same number is kept after the earlier",
         [](json& j) {
             json again = j["ubicaciones"][0];
             again["descripcion"] = "later";
             j["ubicaciones"].push_back(again);
         },
         [](auto& p) { EXPECT_EQ(p.placements.back().descripcion, "later"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        json j = plan();
        c.change(j);
        std::string error;
        auto p = read(bracketed(j), kCounts, error);
        ASSERT_TRUE(p) << error;
        c.check(*p);
    }
}

// Every reply the reader cannot use whole gives no plan and one reason.
TEST(PlacementPlan, RefusedRepliesGiveNoPlanAndSayWhy) {
    auto changed = [](std::function<void(json&)> f) {
        json j = plan();
        f(j);
        return bracketed(j);
    };
    std::string whole = bracketed(plan());
    struct Case {
        const char* what;
        std::string body;
        const char* reason;
        PlacementCounts counts = kCounts;
    } cases[] = {
        {"empty", "", "empty"},
        {"one character", "[", "one character"},
        {"the object without brackets", plan().dump(), "not a JSON object"},
        {"an array inside", "[[1,2]]", "not a JSON object"},
        {"garbage", "<html>\x89\x01 oops", "not a JSON object"},
        {"truncated", whole.substr(0, whole.size() / 2), "not a JSON object"},
        {"huge", "[" + std::string(ads::kMaxPlanBytes, ' ') + "]", "larger than"},
        {"nested deep", "[{\"a\":" + std::string(5000, '[') + std::string(5000, ']') + "}]", "nests deeper"},
        {"no gap list", changed([](json& j) { j.erase("tiempo_entre_inters"); }), "no \"tiempo_entre_inters\""},
        {"no categories", changed([](json& j) { j.erase("categories"); }), "no \"categories\""},
        {"no placements", changed([](json& j) { j.erase("ubicaciones"); }), "no \"ubicaciones\""},
        {"no orden_redes", changed([](json& j) { j["ubicaciones"][1].erase("orden_redes"); }), "no \"orden_redes\""},
        {"resolution without x", changed([](json& j) { j["ubicaciones"][0]["resolucion_ubicacion"] = "320by50"; }),
         "is not WIDTHxHEIGHT"},
        {"resolution not numbers", changed([](json& j) { j["ubicaciones"][0]["resolucion_ubicacion"] = "ax50"; }),
         "is not WIDTHxHEIGHT"},
        {"placement number 0", changed([](json& j) { j["ubicaciones"][0]["id_ubicacion"] = "App-Banner-0"; }),
         "no number from 1 to 1"},
        {"placement number missing", changed([](json& j) { j["ubicaciones"][0]["id_ubicacion"] = "App-Banner-"; }),
         "no number"},
        {"placement number beyond the kind's count",
         changed([](json& j) { j["ubicaciones"][0]["id_ubicacion"] = "App-Banner-2"; }), "no number from 1 to 1"},
        {"interstitial 2 with one default interstitial", whole, "no number from 1 to 1", PlacementCounts{1, 1, 1, 1}},
        {"gap list of text", changed([](json& j) { j["tiempo_entre_inters"] = "30"; }), "tiempo_entre_inters"},
        {"gap list of fractions", changed([](json& j) { j["tiempo_entre_inters"] = {1.5}; }), "tiempo_entre_inters"},
        {"negative gap", changed([](json& j) { j["tiempo_entre_inters"] = {-5}; }), "negative"},
        {"fixed gap is text", changed([](json& j) { j["tiempo_entre_inter"] = "soon"; }), "tiempo_entre_inter"},
        {"fixed gap beyond an int", changed([](json& j) { j["tiempo_entre_inter"] = 1e12; }), "tiempo_entre_inter"},
        {"categories of numbers", changed([](json& j) { j["categories"] = {1, 2}; }), "categories"},
        {"placements not an array", changed([](json& j) { j["ubicaciones"] = json::object(); }), "not an array"},
        {"a placement not an object", changed([](json& j) { j["ubicaciones"][0] = 7; }), "not an object"},
        {"id of a number", changed([](json& j) { j["ubicaciones"][0]["id_ubicacion"] = 1; }), "not a string"},
        {"ignorarTiempos of a word", changed([](json& j) { j["ubicaciones"][0]["ignorarTiempos"] = "maybe"; }),
         "ignorarTiempos"},
        {"orden_redes of numbers", changed([](json& j) { j["ubicaciones"][0]["orden_redes"] = {1}; }), "orden_redes"},
        {"demo not an object", changed([](json& j) { j["demo"] = {1}; }), "demo"},
        {"demo latency negative", changed([](json& j) { j["demo"]["Admob"]["latency"] = -1; }), "latency"},
        {"demo fill a number", changed([](json& j) { j["demo"]["Admob"]["fill"] = 2; }), "fill"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto p = read(c.body, c.counts, error);
        EXPECT_FALSE(p);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
