/*
 * Makes units from a template and keeps them inactive until asked for, growing when none is free.
 */
#include "mechanics/ObjectPoolerHaveScript.h"

#include "mechanics/Unit.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

// Stops at the first failure, so a bad template does not repeat its error for each unit.
void ObjectPoolerHaveScript::InitializeUnit(int length) {
    PooledUnit.clear();
    for (int i = 0; i < length; ++i)
        if (!CreateUnitInPool()) return;
}

Unit* ObjectPoolerHaveScript::CreateUnitInPool() {
    engine::Engine& e = engine();
    if (!unitPooledObject) {
        e.log().error("unit pool " + gameObject().name + ": no unit template");
        return nullptr;
    }
    e.BeginBatch();
    engine::InstantiateOptions options;
    options.parent = Parent ? Parent : &gameObject();
    engine::GameObject* o = engine::Instantiate(e, *unitPooledObject, options);
    Unit* unit = nullptr;
    if (o) {
        o->setActive(false);
        // The object is inactive by now, hence the true, which includes inactive objects in the
        // search.
        unit = o->GetComponentInChildren<Unit>(true);
        if (!unit) {
            e.log().error("unit pool " + gameObject().name + ": template " + unitPooledObject->file() + " has no Unit");
            e.Destroy(*o);
        }
    }
    e.EndBatch();
    if (!unit) {
        unitPooledObject.reset();  // reported once
        return nullptr;
    }
    PooledObjects.push_back(o);
    PooledUnit.push_back(unit);
    return unit;
}

// The unit comes back still inactive; the caller has to activate it, or the next call returns the
// same one.
Unit* ObjectPoolerHaveScript::GetUnitPooledObject() {
    for (Unit* u : PooledUnit)
        if (!u->gameObject().activeInHierarchy()) return u;
    return CreateUnitInPool();
}
