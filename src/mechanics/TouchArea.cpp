/*
 * Copies the object's solid box or circle, enlarged by the margin, onto a new child as a trigger.
 * This happens once, on waking, so later changes to the collider or the scale's proportions don't
 * reach the copy's margin.
 */
#include "mechanics/TouchArea.h"

#include <algorithm>
#include <cmath>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void TouchArea::Awake() {
    engine::GameObject& o = gameObject();
    auto* box = GetComponent<engine::BoxCollider2D>();
    auto* circle = GetComponent<engine::CircleCollider2D>();
    // A box that is itself a trigger doesn't count, and the circle is then used.
    if ((!box || box->isTrigger()) && (!circle || circle->isTrigger())) {
        engine().log().error("TouchArea on \"" + o.name + "\" needs a solid box or circle collider beside it");
        return;
    }
    area_ = &engine().CreateObject(o.name, &o);
    area_->tag = o.tag;
    area_->setLayer(layer >= 0 ? layer : o.layer());
    // The shape follows the object's scale, so the margin is taken back to local units.
    engine::Vec2 s = o.lossyScale();
    // At scale 0.5 a margin of 0.03 becomes 0.06 local. Mirrored objects have negative scales,
    // hence abs; a zero scale can't be divided by.
    float sx = s.x != 0.f ? margin / std::abs(s.x) : margin, sy = s.y != 0.f ? margin / std::abs(s.y) : margin;
    if (box && !box->isTrigger()) {
        auto& c = area_->AddComponent<engine::BoxCollider2D>();
        // Twice the margin, once for each side.
        c.setSize(box->size() + engine::Vec2{2.f * sx, 2.f * sy});
        c.setOffset(box->offset());
        c.setEdgeRadius(box->edgeRadius());
        c.setDensity(0.f);
        c.setIsTrigger(true);
    } else {
        auto& c = area_->AddComponent<engine::CircleCollider2D>();
        // A circle has one radius, so the larger margin is used.
        c.setRadius(circle->radius() + std::max(sx, sy));
        c.setOffset(circle->offset());
        c.setDensity(0.f);
        c.setIsTrigger(true);
    }
}

void TouchArea::Register(engine::ComponentRegistry& r) {
    r.add<TouchArea>("TouchArea").field("margin", &TouchArea::margin).field("layer", &TouchArea::layer);
}
