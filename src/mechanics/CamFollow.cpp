#include "mechanics/CamFollow.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/HandleField.h"
#include "platform/Image.h"
#include "play/LevelSession.h"

namespace {

// Each frame closes the same fraction of the remaining distance.
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }

// The nearest centre on one axis whose half-extent fits in [lo, lo + length]; a frame wider than
// the area is centred on it.
float fit(float centre, float half, float lo, float length) {
    if (2.f * half >= length) return lo + length * 0.5f;
    return std::clamp(centre, lo + half, lo + length - half);
}

}  // namespace

engine::Vec2 CamFollow::keptInside(engine::Vec2 centre, float size) const {
    if (!_myCam || frameBounds.w <= 0.f || frameBounds.h <= 0.f) return centre;
    engine::Rect view = _myCam->viewRect();
    float halfWidth = size * view.w / view.h;
    return {fit(centre.x, halfWidth, frameBounds.x, frameBounds.w), fit(centre.y, size, frameBounds.y, frameBounds.h)};
}

void CamFollow::Update() {
    if (!beginFollow) return;
    interpolation = speed * engine().time().deltaTime;
    if (_myCam) _myCam->orthographicSize = lerp(_myCam->orthographicSize, camSize, interpolation);
    if (PanelWin) {
        engine::Vec2 s = PanelWin->localScale();
        PanelWin->setLocalScale({lerp(s.x, 1.f, interpolation * 3.f), lerp(s.y, 1.f, interpolation * 3.f)});
    }
    // The camera sits at the follower's position (or at a fixed offset from it).
    engine::Vec2 p = gameObject().position();
    engine::Vec2 offset = _myCam ? _myCam->gameObject().position() - p : engine::Vec2{};
    if (engine::GameObject* target = engine().resolve(objectToFollow)) {
        // It heads for the nearest final frame that shows no void; as size and position close the
        // same fraction each frame, no frame on the way shows any either.
        engine::Vec2 t = keptInside(target->position() + offset, camSize) - offset;
        p = {lerp(p.x, t.x, interpolation), lerp(p.y, t.y, interpolation)};
    }
    if (_myCam) p = keptInside(p + offset, _myCam->orthographicSize) - offset;
    gameObject().setPosition(p);
    LevelSession* gm = LevelSession::Instance();
    if (!gm || !gm->bouderCoinFly || gm->bouderCoinFly->activeSelf() || !PanelWin) return;
    if (!gm->showsLossPanel() && PanelWin->localScale().x <= 1.1f) gm->bouderCoinFly->setActive(true);
}

void CamFollow::Register(engine::ComponentRegistry& r) {
    r.add<CamFollow>("CamFollow")
        .custom("objectToFollow", "object", engine::handleField(&CamFollow::objectToFollow))
        .component("_myCam", &CamFollow::_myCam)
        .field("speed", &CamFollow::speed)
        .field("camSize", &CamFollow::camSize)
        .object("PanelWin", &CamFollow::PanelWin);
}
