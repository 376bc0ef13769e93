#pragma once
#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}
class PlayerManager;

// The sensor on the hero's head: a stone, a sword or lava landing on it kills the hero.
class HeadPlayer : public engine::Component {
public:
    PlayerManager* pPlayer = nullptr;  // the hero it belongs to; unset, the nearest one up the tree

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::ComponentRegistry& r);
};
