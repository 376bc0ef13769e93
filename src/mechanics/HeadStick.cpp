/*
 * Stops a moving pin when its tip meets another one. Trigger callbacks and the overlap query run
 * in each physics step both end in the same check, which passes a hit on to the tip's own
 * StickBarrier.
 */
#include "mechanics/HeadStick.h"

#include <algorithm>
#include <cmath>

#include "mechanics/StickBarrier.h"
#include "platform/CircleCollider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"
#include "play/Utils.h"

void HeadStick::Awake() {
    if (!stickBarrier) stickBarrier = gameObject().GetComponentInParent<StickBarrier>();
}

void HeadStick::OnTriggerEnter2D(engine::Collider2D& other) { entered(other); }

void HeadStick::entered(engine::Collider2D& other) {
    if (continueDetect || other.gameObject().tag != Utils::TAG_STICKBARRIE) return;
    if (!stickBarrier || !stickBarrier->beginMove) return;
    if (&other.gameObject() == &stickBarrier->gameObject()) return;  // its own bar
    stickBarrier->OnHitOtherStick();
}

void HeadStick::FixedUpdate() { probe(); }

// Compares this step's overlaps with those of the step before and reports just the new ones, so
// resting against a pin gives one report. An overlap is remembered even when the check in entered
// turns it down, and counts as new again after a step without it.
void HeadStick::probe() {
    auto* tip = GetComponent<engine::Collider2D>();
    if (!tip || !tip->inWorld()) {
        overlapping_.clear();
        return;
    }
    engine::GameObject& o = gameObject();
    engine::Vec2 centre;
    float radius;
    // A circle scales by its larger axis: radius 0.1 under scale (2, -3) gives 0.3. Another shape
    // uses the circle that fits its bounds, so a 0.4 by 0.2 box gives 0.1.
    if (auto* circle = dynamic_cast<engine::CircleCollider2D*>(tip)) {
        centre = o.TransformPoint(circle->offset());
        engine::Vec2 s = o.lossyScale();
        radius = circle->radius() * std::max(std::fabs(s.x), std::fabs(s.y));
    } else {
        engine::Rect b = tip->bounds();
        centre = b.center();
        radius = 0.5f * std::min(b.w, b.h);
    }
    std::vector<std::uint32_t> now;
    std::vector<engine::Collider2D*> fresh;
    for (const engine::RaycastHit2D& hit : engine().physics().OverlapCircleAll(centre, radius)) {
        engine::Collider2D* c = hit.collider;
        if (c == tip) continue;
        // A dynamic body touches the tip through the physics contacts instead.
        engine::Rigidbody2D* rb = c->attachedRigidbody();
        if (rb && rb->bodyType() == engine::RigidbodyType2D::Dynamic) continue;
        now.push_back(c->colliderId());
        if (std::find(overlapping_.begin(), overlapping_.end(), c->colliderId()) == overlapping_.end())
            fresh.push_back(c);
    }
    // Stored before the reports go out, so the calls below run with the list already up to date.
    overlapping_ = std::move(now);
    for (engine::Collider2D* c : fresh) entered(*c);
}

void HeadStick::Register(engine::ComponentRegistry& r) {
    r.add<HeadStick>("HeadStick")
        .component("stickBarrier", &HeadStick::stickBarrier)
        .field("continueDetect", &HeadStick::continueDetect);
}
