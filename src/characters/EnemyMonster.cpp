/*
 * Registers the brute with the shared fields; enemyType, not this class, selects its behaviour.
 */
#include "characters/EnemyMonster.h"

#include "platform/Animator.h"
#include "platform/Rigidbody2D.h"
#include "platform/SkeletonAnimation.h"

void EnemyMonster::Register(engine::ComponentRegistry& r) {
    auto b = r.add<EnemyMonster>("EnemyMonster");
    registerFields(b);
}
