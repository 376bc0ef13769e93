/*
 * Each physics step probes for ground under the sword and stores the result in hitDown; the
 * trigger handler then reads that stored result to decide whether a contact kills. One contact can
 * arm the hero, kill a hostage or kill an enemy, and the three checks run in that order.
 */
#include "characters/Sword.h"

#include "characters/EnemyBase.h"
#include "characters/HostageManager.h"
#include "characters/PlayerManager.h"
#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"

namespace {
// The component on the collider's object, else on the object of its body.
template <class T> T* carried(engine::Collider2D& c) {
    if (T* t = c.gameObject().GetComponent<T>()) return t;
    engine::Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? rb->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace

void Sword::Awake() {
    if (!rig2d) rig2d = GetComponent<engine::Rigidbody2D>();
}

void Sword::FixedUpdate() {
    // The probe takes the local position as a world one: swords are placed straight under the level root.
    engine::Vec2 p = gameObject().localPosition();
    // With the sword at y = 5 the probe runs from 2.65 down to 2.4, a segment 0.25 long.
    _vStartHitDown = p - engine::Vec2{0, kProbeTop};
    _vEndHitDown = p - engine::Vec2{0, kProbeBottom};
    hitDown = engine().physics().Linecast(_vStartHitDown, _vEndHitDown, lmMapObject);
}

void Sword::OnTriggerEnter2D(engine::Collider2D& other) {
    PlayerManager* hero = PlayerManager::Instance();
    // Once the hero is dead the sword neither arms nor kills; with no hero at all the checks below
    // still run.
    if (hero && hero->pState == PlayerManager::P_STATE::DIE) return;
    if (other.gameObject().tag == "BodyPlayer") {
        // A kinematic body no longer answers to gravity or forces, so the taken sword stops
        // falling.
        if (rig2d) rig2d->setBodyType(engine::RigidbodyType2D::Kinematic);
        if (hero) hero->OnTakeSword(&gameObject());
    }
    if (HostageManager* h = carried<HostageManager>(other)) {
        _hHostage = engine::ComponentHandle<HostageManager>(h);
        // A missing hero counts as unarmed here. The enemy check further down has no such
        // condition.
        if (IsCanKilling() && !(hero && hero->isTakeSword)) {
            engine().trace().event("sword_kill", {{"sword", gameObject().name}, {"victim", h->gameObject().name}});
            h->OnDie_(false);
        }
    }
    if (EnemyBase* e = carried<EnemyBase>(other)) {
        _eEnemy = engine::ComponentHandle<EnemyBase>(e);
        if (IsCanKilling()) {
            engine().trace().event("sword_kill", {{"sword", gameObject().name}, {"victim", e->gameObject().name}});
            e->OnDie_();
        }
    }
}

void Sword::Register(engine::ComponentRegistry& r) {
    r.add<Sword>("Sword")
        .field("lmMapObject", &Sword::lmMapObject)
        .component("rig2d", &Sword::rig2d);
}
