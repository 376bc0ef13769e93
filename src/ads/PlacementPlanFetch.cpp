#include "ads/PlacementPlanFetch.h"

#include "ads/AdServiceRequests.h"
#include "platform/Engine.h"

namespace ads {

engine::WebClient::RequestId fetchPlacementPlan(engine::Engine& engine, const AdServiceSettings& settings,
                                                const PlanRequest& request,
                                                std::function<void(std::optional<PlacementPlan>)> done) {
    engine::Log& log = engine.log();
    if (!settings.enabled()) {
        log.dev("aaa PlacementPlan-20: no ad service set; the default placements stay and no ad is shown");
        if (done) done(std::nullopt);
        return 0;
    }
    if (std::string why = checkAdServiceUrl(settings.url); !why.empty()) {
        log.dev("aaa PlacementPlan-26: refused the ad service \"" + settings.url + "\": " + why +
                "; the default placements stay");
        if (done) done(std::nullopt);
        return 0;
    }
    engine::WebRequest web;
    web.url = adServiceUrl(settings.url, planRequestPath(request.idApp, request.versionApp));
    web.timeoutSeconds = settings.timeoutSeconds;
    web.connectTimeoutSeconds = settings.connectTimeoutSeconds;
    web.maxBytes = kMaxPlanBytes;
    web.caFile = settings.caFile;
    web.sameHostRedirectsOnly = true;
    PlacementCounts counts = request.counts;
    return engine.web().get(std::move(web), [&log, counts, done = std::move(done)](const engine::WebResponse& r) {
        if (!r.ok) {
            log.dev("aaa PlacementPlan-41: no plan from the ad service (" + r.error + "); the default placements stay");
            if (done) done(std::nullopt);
            return;
        }
        std::string why;
        auto plan = readPlacementPlan(r.body, counts, why);
        if (!plan) {
            log.dev("aaa PlacementPlan-48: the ad service's plan is refused (" + why + "); the default placements stay");
            if (done) done(std::nullopt);
            return;
        }
        log.dev("aaa PlacementPlan-52: plan read: " + std::to_string(plan->placements.size()) + " placements, " +
                std::to_string(plan->tiempoEntreInterstitials) + " s between interstitials");
        if (done) done(std::move(plan));
    });
}

}  // namespace ads
