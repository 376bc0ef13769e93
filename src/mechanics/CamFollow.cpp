#include "mechanics/CamFollow.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "session/GameManager.h"

namespace {
// Each frame closes the same fraction of the remaining distance.
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
}  // namespace

void CamFollow::Update() {
    if (!beginFollow) return;
    interpolation = speed * engine().time().deltaTime;
    if (_myCam) _myCam->orthographicSize = lerp(_myCam->orthographicSize, camSize, interpolation);
    if (PanelWin) {
        engine::Vec2 s = PanelWin->localScale();
        PanelWin->setLocalScale({lerp(s.x, 1.f, interpolation * 3.f), lerp(s.y, 1.f, interpolation * 3.f)});
    }
    if (objectToFollow) {
        engine::Vec2 p = gameObject().position();
        engine::Vec2 t = objectToFollow->position();
        gameObject().setPosition({lerp(p.x, t.x, interpolation), lerp(p.y, t.y, interpolation)});
    }
    GameManager* gm = GameManager::Instance;
    if (!gm || !gm->bouderCoinFly || gm->bouderCoinFly->activeSelf() || !PanelWin) return;
    if (!gm->showsLossPanel() && PanelWin->localScale().x <= 1.1f) gm->bouderCoinFly->SetActive(true);
}

void CamFollow::Register(engine::ComponentRegistry& r) {
    r.add<CamFollow>("CamFollow")
        .object("objectToFollow", &CamFollow::objectToFollow)
        .component("_myCam", &CamFollow::_myCam)
        .field("speed", &CamFollow::speed)
        .field("camSize", &CamFollow::camSize)
        .object("PanelWin", &CamFollow::PanelWin);
}
