/*
 * Binds named animation events to actions on the menu, the level session and this object. Start
 * registers the handlers, and the methods that use the menu or the session check that it exists
 * first, so the component can sit in scenes that lack one of them.
 */
#include "meta/EventPopupDone.h"

#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "play/LevelSession.h"
#include "meta/MenuController.h"

void EventPopupDone::Start() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    // The strings must match the event names the animation raises. The handlers capture this, so
    // they rely on the component being alive when called.
    animator->addEventHandler("EventDone", [this] { EventDone(); });
    animator->addEventHandler("EventLoadScene", [this] { EventLoadScene(); });
    animator->addEventHandler("EventDisableLoading", [this] { EventDisableLoading(); });
    animator->addEventHandler("EventCoinFly", [this] { EventCoinFly(); });
    animator->addEventHandler("EventClosePopUp", [this] { EventClosePopUp(); });
}

void EventPopupDone::EventDone() {
    if (MenuController::Instance() && MenuController::Instance()->loadingPanel)
        MenuController::Instance()->loadingPanel->setActive(true);
}

void EventPopupDone::EventLoadScene() {
    MenuController* menu = MenuController::Instance();
    // Without a menu there is no chosen scene, so "MainGame" is loaded.
    engine().LoadScene(menu ? menu->sceneToPlay : std::string("MainGame"));
}

void EventPopupDone::EventDisableLoading() {
    gameObject().setActive(false);
    // Without a session the overlay is still hidden and no state changes.
    if (LevelSession::Instance()) LevelSession::Instance()->gameState.set(LevelSession::GAMESTATE::PLAYING);
}

void EventPopupDone::EventCoinFly() {
    if (LevelSession::Instance()) LevelSession::Instance()->EventCoinFly();
}

void EventPopupDone::EventClosePopUp() { gameObject().setActive(false); }

void EventPopupDone::Register(engine::ComponentRegistry& r) { r.add<EventPopupDone>("EventPopupDone"); }
