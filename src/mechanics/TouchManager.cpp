/*
 * Follows the pointer from press to release and turns what it meets into pin starts and rope cuts.
 * Each frame of a stroke casts a ray from oldMouse to currentMouse and hands the first hit to
 * touched, which goes by the object's tag. cutOn marks a stroke in progress. Start builds the
 * trail object that a stroke shows when the session's canUseTrail allows it.
 */
#include "mechanics/TouchManager.h"

#include "mechanics/RopeManager.h"
#include "mechanics/RopeNode.h"
#include "mechanics/StickBarrier.h"
#include "play/GameSounds.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/HingeJoint2D.h"
#include "platform/Input.h"
#include "platform/PhysicsWorld.h"
#include "platform/Renderer.h"
#include "platform/Rigidbody2D.h"
#include "platform/TrailRenderer.h"
#include "play/LevelSession.h"
#include "play/Utils.h"

namespace {
constexpr int kTrailCapVertices = 2;
constexpr int kTrailSortingOrder = 1000;  // over everything of the level
}  // namespace

engine::Camera* TouchManager::camera() const { return thisCamera ? thisCamera : engine().renderer().mainCamera(); }

engine::Vec2 TouchManager::toWorld(engine::Vec2 screen) const {
    engine::Camera* cam = camera();
    // Without a camera the screen point is passed through unchanged.
    return cam ? cam->ScreenToWorldPoint(screen) : screen;
}

void TouchManager::MoveTrailToCursor(engine::Vec2 screen) {
    if (trailTransform) trailTransform->setPosition(toWorld(screen));
}

void TouchManager::showTrail(bool on) {
    if (trailTransform) trailTransform->setActive(on);
}

void TouchManager::Start() {
    engine::GameObject& t = engine().CreateObject("Mouse Trail");
    trailTransform = &t;
    trail = &t.AddComponent<engine::TrailRenderer>();
    trail->sortingOrder = kTrailSortingOrder;
    // Placed with no lifetime first, so that the move to the pointer leaves no segment behind.
    trail->time = -1.f;
    MoveTrailToCursor(engine().input().pointerPosition());
    trail->time = trailTime;
    trail->startWidth = startWidth;
    trail->endWidth = endWidth;
    trail->numCapVertices = kTrailCapVertices;
    trail->color = trailColor;
    trail->Clear();
    // Hidden until a stroke shows it.
    showTrail(false);
}

void TouchManager::Update() {
    LevelSession* gm = LevelSession::Instance();
    // Input is ignored outside play, and a stroke under way is left as it was.
    if (!gm || gm->gameState != LevelSession::GAMESTATE::PLAYING) return;
    engine::Input& input = engine().input();
    engine::PhysicsWorld& physics = engine().physics();
    if (input.pointerDown()) {
        if (trail) trail->Clear();
        cutOn = true;
        engine::Vec2 p = toWorld(input.pointerPosition());
        oldMouse = currentMouse = p;
        // A ray of no length tests just the point under the finger.
        engine::RaycastHit2D hit = physics.Raycast(p, {}, 0.f, lmTouch);
        // A press doesn't return here: the stroke code below runs in the same frame with a zero
        // stroke. A pin started here ignores that second touch, because it is already moving.
        if (hit && hit.collider->gameObject().tag == Utils::TAG_STICKBARRIE) touched(*hit.collider);
    } else if (input.pointerUp()) {
        // Clear comes before hiding, so the next stroke doesn't begin with remains of this one.
        if (gm->canUseTrail) {
            if (trail) trail->Clear();
            showTrail(false);
        }
        cutOn = false;
        return;
    }
    if (!cutOn) return;
    currentMouse = toWorld(input.pointerPosition());
    engine::Vec2 stroke = currentMouse - oldMouse;
    // Covering the whole way since the last frame keeps a fast swipe from jumping over a thin
    // rope: from (0, 0) to (3, 4) the ray is 5 long. Only the nearest hit counts, so one frame
    // starts or cuts at most one thing.
    engine::RaycastHit2D hit = physics.Raycast(oldMouse, stroke, stroke.length(), lmTouch);
    // Moved on whether or not something was hit, so the next ray starts where this one ended.
    oldMouse = currentMouse;
    if (hit) touched(*hit.collider);
    if (gm->canUseTrail) {
        showTrail(true);
        MoveTrailToCursor(input.pointerPosition());
    }
}

void TouchManager::touched(engine::Collider2D& collider) {
    engine::GameObject& o = collider.gameObject();
    if (o.tag == "Rope") {
        RopeNode* node = o.GetComponent<RopeNode>();
        if (!node) return;
        // Switched off here first, so the segment lets go even in a scene without a RopeManager.
        if (node->hingeJoin2D) node->hingeJoin2D->setEnabled(false);
        if (auto* s = GameSounds::Instance()) s->PlaySound("acCutRope");
        if (RopeManager::Instance()) RopeManager::Instance()->UnUseRope(node);
        return;
    }
    if (o.tag != Utils::TAG_STICKBARRIE) return;
    StickBarrier* pin = o.GetComponent<StickBarrier>();
    // The collider may sit on a child of the pin; its body then leads to the object that carries
    // the StickBarrier.
    if (!pin && collider.attachedRigidbody()) pin = collider.attachedRigidbody()->gameObject().GetComponent<StickBarrier>();
    if (pin) pin->OnTouched();
}

void TouchManager::Register(engine::ComponentRegistry& r) {
    r.add<TouchManager>("TouchManager")
        .field("lmTouch", &TouchManager::lmTouch)
        .field("trailColor", &TouchManager::trailColor)
        .field("distanceFromCamera", &TouchManager::distanceFromCamera)
        .field("startWidth", &TouchManager::startWidth)
        .field("endWidth", &TouchManager::endWidth)
        .field("trailTime", &TouchManager::trailTime)
        .component("thisCamera", &TouchManager::thisCamera);
}
