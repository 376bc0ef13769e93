#include "mechanics/GasController.h"

#include "platform/Collider2D.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"

void GasController::OnUpdate(float deltaTime) {
    timeFly -= deltaTime;
    if (timeFly > 0.f) return;
    // It moves along the heading it had, then takes the new one for the next second.
    if (rid) rid->setVelocity(gameObject().up() * speedMove);
    gameObject().setRotation(static_cast<float>(engine().random().Range(-360, 360)));
    timeFly = 1.f;
}

void GasController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().tag == "BodyPlayer") killHero();
}

void GasController::Register(engine::ComponentRegistry& r) {
    auto b = r.add<GasController>("GasController");
    registerFields(b);
}
