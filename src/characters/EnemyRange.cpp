#include "characters/EnemyRange.h"

#include "platform/Animator.h"
#include "platform/Rigidbody2D.h"
#include "platform/SkeletonAnimation.h"

void EnemyRange::Start() { EnemyBase::Start(); }

void EnemyRange::Register(engine::ComponentRegistry& r) {
    auto b = r.add<EnemyRange>("EnemyRange");
    registerFields(b);
}
