/*
 * Solid and trigger contacts both go through OnContact, which reacts only to the tag "Magma": it
 * shows the fire effect and starts one coroutine that destroys the object two seconds later.
 */
#include "characters/Sword1.h"

#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

void Sword1::Start() {
    auto& children = gameObject().children();
    // With fewer than two children there is no effect to show, but the sword still burns away.
    _fire = children.size() > 1 ? children[1] : nullptr;
}

void Sword1::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject) OnContact(*collision.gameObject);
}

void Sword1::OnTriggerEnter2D(engine::Collider2D& other) { OnContact(other.gameObject()); }

void Sword1::OnContact(engine::GameObject& other) {
    if (other.tag != "Magma") return;
    if (_fire) _fire->setActive(true);
    // Lava touching it again while it burns does not put its end off.
    if (burning_) return;
    burning_ = true;
    StartCoroutine(burnAway(), "BurnAway");
}

engine::Coroutine Sword1::burnAway() {
    co_await engine::WaitForSeconds(2.0);
    engine().Destroy(gameObject());
}

void Sword1::Register(engine::ComponentRegistry& r) { r.add<Sword1>("Sword1"); }
