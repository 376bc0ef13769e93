/*
 * Registers the swordsman with the fields shared by all enemies; its attack and death go straight
 * to EnemyBase.
 */
#include "characters/EnemyMelee.h"

#include "platform/Animator.h"
#include "platform/Rigidbody2D.h"
#include "platform/SkeletonAnimation.h"

void EnemyMelee::OnPrepareAttack() { EnemyBase::OnPrepareAttack(); }

void EnemyMelee::OnDie_() { EnemyBase::OnDie_(); }

void EnemyMelee::Register(engine::ComponentRegistry& r) {
    auto b = r.add<EnemyMelee>("EnemyMelee");
    registerFields(b);
}
