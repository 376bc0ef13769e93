#pragma once
#include "platform/Component.h"
#include "platform/Coroutine.h"

namespace engine {
class ComponentRegistry;
}

// The loose sword of the force-driven levels, which the hero picks up; lava burns it away.
class Sword1 : public engine::Component {
public:
    engine::GameObject* _fire = nullptr;  // second child: the fire effect

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void OnContact(engine::GameObject& other);

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Coroutine burnAway();
    bool burning_ = false;
};
