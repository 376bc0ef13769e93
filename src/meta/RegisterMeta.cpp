/*
 * Connects the meta-game to the engine in two steps: component types go into the registry under a
 * text name, and report sections are handed over as functions. The sections are computed only when
 * those functions are called, so each report shows the state of that moment.
 */
#include "meta/RegisterMeta.h"

#include "meta/DataController.h"
#include "meta/EventPopupDone.h"
#include "meta/LocalizableText.h"
#include "meta/LocalizarImagen.h"
#include "meta/SoundManager.h"
#include "meta/DeActicePanel.h"
#include "meta/HeartsManager.h"
#include "meta/LevelSelector.h"
#include "meta/LoadingManager.h"
#include "meta/MenuController.h"
#include "meta/MenuReport.h"
#include "meta/ShowCoins.h"
#include "meta/ShowHearts.h"
#include "meta/ShowWorldName.h"
#include "meta/WorldSelector.h"
#include "meta/cambiarColorBarra.h"
#include "meta/newFreeHeart.h"
#include "meta/screenshot.h"
#include "meta/toastMessage.h"
#include "platform/ComponentRegistry.h"

void registerMeta(engine::ComponentRegistry& registry) {
    // These types register themselves through their own Register function; the plainer ones below
    // are added here by name.
    EventPopupDone::Register(registry);
    LocalizableText::Register(registry);
    LocalizarImagen::Register(registry);
    DataController::Register(registry);
    SoundManager::Register(registry);
    registry.add<HeartsManager>("HeartsManager");
    registry.add<newFreeHeart>("newFreeHeart");
    registry.add<ShowHearts>("ShowHearts");
    registry.add<ShowCoins>("ShowCoins");
    registry.add<ShowWorldName>("ShowWorldName");
    registry.add<toastMessage>("toastMessage");
    registry.add<DeActicePanel>("DeActicePanel");
    registry.add<cambiarColorBarra>("cambiarColorBarra");
    // The one type here with a field bound by name, so that its value can be given from outside
    // the code.
    registry.add<screenshot>("screenshot").field("TakeAShot", &screenshot::TakeAShot);
    registry.add<MenuController>("MenuController");
    registry.add<WorldSelector>("WorldSelector");
    registry.add<LevelSelector>("LevelSelector");
    registry.add<LoadingManager>("LoadingManager");
}

void addMetaReports(engine::Engine& engine, const ReportAdder& add) {
    // The functions hold the engine by reference, so it must outlive whatever keeps them.
    add("hearts", [&engine] { return heartsReport(engine); });
    add("menu", [&engine] { return menuReport(engine); });
    add("settings", [&engine] { return settingsReport(engine); });
}
