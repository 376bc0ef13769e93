/*
 * Finds the owning Unit at Awake, and only when the level data has not already set one.
 */
#include "mechanics/ChildUnit.h"

#include "mechanics/Unit.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"

void ChildUnit::Awake() {
    if (!myUnit) myUnit = gameObject().GetComponentInParent<Unit>();
}

void ChildUnit::Register(engine::ComponentRegistry& r) {
    r.add<ChildUnit>("ChildUnit").component<Unit>("myUnit", &ChildUnit::myUnit);
}
