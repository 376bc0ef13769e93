#pragma once
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/Engine.h"

namespace engine {
class GameObject;
class Text;
}

// The lives: one heart comes back every Utils' TIME_NEW_HEART seconds of wall-clock time, also while
// the app is closed, up to MAX_HEARTS. Lives for the whole run (made by the first scene that holds
// it) and owns the out-of-hearts panel, which every scene can open.
class HeartsManager : public engine::Component {
public:
    static HeartsManager* Instance() { return engine::service<HeartsManager>(); }
    // Makes the manager's object with its panel on a canvas of its own; a copy made while one runs
    // removes itself.
    static HeartsManager& Create(engine::Engine& e);

    engine::GameObject* panelCorazones = nullptr;
    engine::Text* textoTiempo = nullptr;       // "Tiempo: mm:ss" inside the panel
    engine::GameObject* videoButton = nullptr;  // a heart for a rewarded video; shown while one is loaded
    double tiempo = 0.0;                        // seconds left until the next heart
    double lastTiempo = 0.0;
    bool timeStartCount = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void openPanelCorazones();
    void closePanelCorazones();
    bool panelShown() const;
    // The video button: a rewarded video from the ad controller, when one is loaded.
    void showIncentivado();
    // What a rewarded video reports back: a watched one gives a heart and closes the panel.
    void OnRewardedVideo(bool earned);
    // Whether the ad controller has a rewarded video loaded; the button shows only then.
    bool rewardedVideoReady() const;

    // "mm:ss" of a number of seconds: 299.6 reads 04:59, 300 reads 05:00.
    static std::string TimeText(double seconds);
    static constexpr const char* kTimePrefix = "Tiempo: ";

private:
    bool claimed_ = false;

    engine::Coroutine TimerBack();
    void startCountdown();
    void creditElapsed();
    void showTime();
};
