#pragma once
#include "platform/Component.h"

namespace engine {
class Camera;
class ComponentRegistry;
}

// The end-of-level camera move: once the level ends the camera glides to what it follows and
// zooms in while the end panel settles; on a win it then starts the panel's coin fly.
class CamFollow : public engine::Component {
public:
    engine::GameObject* objectToFollow = nullptr;
    engine::Camera* _myCam = nullptr;
    float speed = 2.f;
    float camSize = 2.5f;
    bool beginFollow = false;
    float interpolation = 0.f;
    engine::GameObject* PanelWin = nullptr;

    void Update() override;

    static void Register(engine::ComponentRegistry& r);
};
