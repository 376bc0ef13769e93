#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

// A button on the hearts panel of the menu that gives one heart at a press, then stays locked for
// one heart interval, counted on the wall clock under a stamp of its own (time away counts in full).
// The badge on the menu's hearts button tells that a free heart waits.
class newFreeHeart : public engine::Component {
public:
    engine::Image* mainImage = nullptr;
    engine::Button* mainButton = nullptr;
    engine::Text* changeText = nullptr;
    engine::GameObject* warningBtn = nullptr;        // found by the tag "StoreWarningBtn" when not set
    engine::GameObject* warningBtnInside = nullptr;  // the badge's mark
    double tiempo = 0.0;
    double lastTiempo = 0.0;
    bool timeStartCount = false;
    bool isenabled = true;

    static constexpr const char* urlVidasOn = "Images/Menu/Store/img_free_vidas_on";
    static constexpr const char* urlVidasOff = "Images/Menu/Store/img_free_vidas_off";
    static constexpr const char* availableText = "Get it!";
    static constexpr const char* kLastTimeNewHeart = "LAST_TIME_NEWHEART";
    static constexpr const char* kNewHeartEnabled = "NEW_HEART_ENABLED";
    static constexpr const char* kWarningTag = "StoreWarningBtn";

    void Start() override;
    void Update() override;

    void buttonGetHeartPressed();
    void enableButton();
    void disableButton();

private:
    engine::Coroutine TimerBack();
    double remaining();
    void showBadge(bool on);
};
