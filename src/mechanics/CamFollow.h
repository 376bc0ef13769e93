#pragma once
#include "platform/Component.h"
#include "platform/ObjectHandle.h"
#include "platform/Vec2.h"

namespace engine {
class Camera;
class ComponentRegistry;
}

// The end-of-level camera move: once the level ends the camera glides to what it follows and
// zooms in while the end panel settles; on a win it then starts the panel's coin fly. Its frame
// stays inside `frameBounds` (the level's drawn area), so a hero by a wall never shows the void
// beyond it: the camera then stops short of the hero, which stays in view.
class CamFollow : public engine::Component {
public:
    engine::ObjectHandle objectToFollow;  // the hero or the hostage, who may be gone by then
    engine::Camera* _myCam = nullptr;
    float speed = 2.f;
    float camSize = 2.5f;
    bool beginFollow = false;
    float interpolation = 0.f;
    engine::GameObject* PanelWin = nullptr;
    engine::Rect frameBounds{};  // world area the camera may show; empty: anywhere

    void Update() override;

    static void Register(engine::ComponentRegistry& r);

private:
    // The camera centre nearest to `centre` whose frame of half-height `size` lies in frameBounds.
    engine::Vec2 keptInside(engine::Vec2 centre, float size) const;
};
