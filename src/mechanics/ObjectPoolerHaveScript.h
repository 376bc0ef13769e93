#pragma once
#include <optional>
#include <vector>

#include "play/ObjectPooler.h"

class Unit;

// A pool of units: copies of a unit template, handed out as their Unit component.
class ObjectPoolerHaveScript : public ObjectPooler {
public:
    std::optional<engine::Prefab> unitPooledObject;  // a template whose root (or a child) is a Unit
    std::vector<Unit*> PooledUnit;

    // A fresh list of `length` new inactive units.
    void InitializeUnit(int length);
    // The first unit whose object is inactive, or a new one when all are in use; null when the
    // template makes no unit.
    Unit* GetUnitPooledObject();

private:
    Unit* CreateUnitInPool();
};
