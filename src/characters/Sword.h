#pragma once
#include "platform/Component.h"
#include "platform/ComponentHandle.h"
#include "platform/RaycastHit2D.h"
#include "platform/Vec2.h"

namespace engine {
class ComponentRegistry;
class Rigidbody2D;
}  // namespace engine
class EnemyBase;
class HostageManager;

// The sword pickup: the hero's body touching it arms the hero; while it falls it kills an enemy it
// enters, and the hostage too while the hero is unarmed. Named and tagged "Sword" in its template.
class Sword : public engine::Component {
public:
    // Its ground probe runs from this far below the sword's position to kProbeBottom below it.
    static constexpr float kProbeTop = 2.35f;
    static constexpr float kProbeBottom = 2.6f;

    int lmMapObject = 0;  // layers of the map objects that hold it up
    engine::Rigidbody2D* rig2d = nullptr;
    engine::RaycastHit2D hitDown;
    // The last hostage and enemy it entered; either may be gone since.
    engine::ComponentHandle<HostageManager> _hHostage;
    engine::ComponentHandle<EnemyBase> _eEnemy;
    engine::Vec2 _vStartHitDown, _vEndHitDown;

    // Nothing below it: it is falling, and what it enters dies.
    bool IsCanKilling() const { return !hitDown; }

    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::ComponentRegistry& r);
};
