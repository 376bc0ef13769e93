/*
 * Keeps a list of reusable objects that are handed out while inactive and count as free again once
 * they are switched off. The pool grows by one when none is free, so a request is not refused for
 * lack of room.
 */
#include "play/ObjectPooler.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void ObjectPooler::Initialize(int length) {
    PooledObjects.clear();
    for (int i = 0; i < length; ++i) CreateObjectInPool();
}

void ObjectPooler::Initialize(int length, std::vector<std::string> components) {
    // Stored first, because creating each object reads this list.
    componentsToAdd = std::move(components);
    Initialize(length);
}

engine::GameObject* ObjectPooler::CreateObjectInPool() {
    engine::Engine& e = engine();
    engine::GameObject* parent = Parent ? Parent : &gameObject();
    // Inactive before its components wake, so a pooled effect does not play once on creation.
    e.BeginBatch();
    engine::GameObject* o = nullptr;
    if (PooledObject) {
        engine::InstantiateOptions options;
        options.parent = parent;
        o = engine::Instantiate(e, *PooledObject, options);
        if (!o) PooledObject.reset();  // its errors are logged once; empty objects from here on
    }
    if (!o) {
        o = &e.CreateObject(gameObject().name + " PooledObject", parent);
    }
    o->setActive(false);
    // One pass both adds the known component types to the new object and drops unknown names from
    // the list.
    std::erase_if(componentsToAdd, [&](const std::string& typeName) {
        const engine::ComponentRegistry::Type* type = e.registry().find(typeName);
        if (!type) {
            e.log().error("pool " + gameObject().name + ": no component type \"" + typeName + "\"");
            return true;  // reported once, then left out
        }
        type->add(*o).setTypeName(typeName);
        return false;
    });
    PooledObjects.push_back(o);
    e.EndBatch();
    return o;
}

// The object comes back still inactive and is not marked as taken: until the caller activates it,
// another call can return the same one.
engine::GameObject* ObjectPooler::GetPooledObject() {
    for (engine::GameObject* o : PooledObjects)
        if (!o->activeInHierarchy()) return o;
    return CreateObjectInPool();
}

void ObjectPooler::DisableAllObject() {
    // Tests the object's own flag, so one that is on beneath an inactive parent is switched off
    // too.
    for (engine::GameObject* o : PooledObjects)
        if (o->activeSelf()) o->setActive(false);
}

bool ObjectPooler::CheckPoolerObjectActive() const {
    for (engine::GameObject* o : PooledObjects)
        if (o->activeInHierarchy()) return true;
    return false;
}
