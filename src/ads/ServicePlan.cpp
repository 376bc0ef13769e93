/*
 * Converts the ad service's plan into the ad controller's own types by plain copying; the plan and
 * the controller are only read.
 */
#include "ads/ServicePlan.h"

ads::PlacementCounts placementCountsOf(const PubliController& c) {
    auto count = [](const std::vector<std::string>& defaults) { return static_cast<int>(defaults.size()); };
    // Each default list's length is its placement count: two default interstitial networks give
    // two interstitial placements.
    return {count(c.ordenPorDefectoBanners), count(c.ordenPorDefectoInters), count(c.ordenPorDefectoIncentivados),
            count(c.ordenPorDefectoNativos)};
}

PubliController::Plan controllerPlanOf(const ads::PlacementPlan& plan) {
    PubliController::Plan p;
    p.tiempoEntreInterstitials = plan.tiempoEntreInterstitials;
    p.tiempos_entre_inters = plan.tiemposEntreInters;
    p.categories = plan.categories;
    p.ubicaciones = plan.placements;
    return p;
}

DemoAdNetworks demoNetworksOf(const ads::PlacementPlan& plan, const std::vector<std::string>& redes) {
    DemoAdNetworks networks;
    for (const std::string& red : redes) {
        std::optional<ads::DemoNetwork> d = plan.demoNetwork(red);
        // A network the plan leaves out gets no entry, so byNetwork holds only names from redes
        // that the plan knows.
        if (!d) continue;
        DemoNetworkSettings s;
        s.fill = d->fill;
        s.latencySeconds = d->latency;
        s.errorCode = d->error;
        networks.byNetwork[red] = s;
    }
    return networks;
}
