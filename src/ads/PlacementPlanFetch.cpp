/*
 * Gets a placement plan over one web request and gives the caller exactly one answer unless the
 * request is cancelled. Unusable settings are answered inside the call with id 0. Otherwise the
 * reply is parsed in the request's `prepare` step, travels in the response as `prepared`, and the
 * completion lambda takes it out, logs the outcome and passes it on.
 */
#include "ads/PlacementPlanFetch.h"

#include <memory>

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
    // The reply is read on the web worker; the frame that gets the plan only hands it over.
    struct Reading {
        std::optional<PlacementPlan> plan;
        std::string why;
    };
    PlacementCounts counts = request.counts;
    // Runs after this function has returned, so it holds its own copy of the counts. The
    // shared_ptr lets copies of the std::any share one Reading instead of duplicating every
    // placement.
    web.prepare = [counts](const engine::WebResponse& r) -> std::any {
        auto reading = std::make_shared<Reading>();
        if (r.ok) reading->plan = readPlacementPlan(r.body, counts, reading->why);
        return reading;
    };
    // `log` is held by reference, so the engine has to outlive the request.
    return engine.web().get(std::move(web), [&log, done = std::move(done)](const engine::WebResponse& r) {
        auto* held = std::any_cast<std::shared_ptr<Reading>>(&r.prepared);
        Reading* reading = held ? held->get() : nullptr;
        // A null Reading means `prepared` was empty or held another type. The failed request is
        // tested before the missing plan because `why` stays empty for it and only `r.error` has a
        // reason.
        if (!r.ok || !reading) {
            log.dev("aaa PlacementPlan-41: no plan from the ad service (" + r.error + "); the default placements stay");
            if (done) done(std::nullopt);
            return;
        }
        if (!reading->plan) {
            log.dev("aaa PlacementPlan-48: the ad service's plan is refused (" + reading->why +
                    "); the default placements stay");
            if (done) done(std::nullopt);
            return;
        }
        std::optional<PlacementPlan> plan = std::move(reading->plan);
        log.dev("aaa PlacementPlan-52: plan read: " + std::to_string(plan->placements.size()) + " placements, " +
                std::to_string(plan->tiempoEntreInterstitials) + " s between interstitials");
        if (done) done(std::move(plan));
    });
}

}  // namespace ads
