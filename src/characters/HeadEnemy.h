#pragma once
#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}
class EnemyBase;

// The sensor on an enemy's head: a stone, chest or sword coming down on it kills the enemy.
class HeadEnemy : public engine::Component {
public:
    EnemyBase* enemyBase = nullptr;

    void Awake() override;  // unset: the enemy this sensor sits on
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::ComponentRegistry& r);
};
