#pragma once
#include <string>
#include <vector>

#include "ads/AdKind.h"
#include "ads/DemoNetworkSettings.h"
#include "ads/PlacementPlan.h"
#include "ads/PubliController.h"

// What the ad controller takes from the ad service's plan.

// The placement counts the controller has: a plan placement numbered beyond them is refused.
ads::PlacementCounts placementCountsOf(const PubliController& controller);

// The plan's spacing values, categories and placements as the controller installs them.
PubliController::Plan controllerPlanOf(const ads::PlacementPlan& plan);

// The demo settings of each network the adapters stand for (`redes`, their identifiers), from the
// plan's "demo" object; a network it does not name serves with the defaults.
DemoAdNetworks demoNetworksOf(const ads::PlacementPlan& plan, const std::vector<std::string>& redes);
