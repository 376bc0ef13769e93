#include "meta/EventPopupDone.h"

#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "meta/MenuController.h"
#include "session/GameManager.h"

void EventPopupDone::Start() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    animator->addEventHandler("EventDone", [this] { EventDone(); });
    animator->addEventHandler("EventLoadScene", [this] { EventLoadScene(); });
    animator->addEventHandler("EventDisableLoading", [this] { EventDisableLoading(); });
    animator->addEventHandler("EventCoinFly", [this] { EventCoinFly(); });
    animator->addEventHandler("EventClosePopUp", [this] { EventClosePopUp(); });
}

void EventPopupDone::EventDone() {
    if (MenuController::Instance() && MenuController::Instance()->loadingPanel)
        MenuController::Instance()->loadingPanel->SetActive(true);
}

void EventPopupDone::EventLoadScene() { engine().LoadScene("MainGame"); }

void EventPopupDone::EventDisableLoading() {
    gameObject().SetActive(false);
    if (GameManager::Instance()) GameManager::Instance()->gameState.set(GameManager::GAMESTATE::PLAYING);
}

void EventPopupDone::EventCoinFly() {
    if (GameManager::Instance()) GameManager::Instance()->EventCoinFly();
}

void EventPopupDone::EventClosePopUp() { gameObject().SetActive(false); }

void EventPopupDone::Register(engine::ComponentRegistry& r) { r.add<EventPopupDone>("EventPopupDone"); }
