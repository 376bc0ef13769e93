#pragma once
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ObjectHandle.h"

// A reference to an object that may be destroyed while it is held: it reads as empty from the
// moment the object's destruction is asked for, and never touches the object once it is gone.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(engine::GameObject* object) : handle_(object ? object->handle() : engine::ObjectHandle{}) {}

    // The object while it lives; nullptr when none was set or it is gone.
    engine::GameObject* get(const engine::Engine& engine) const { return engine.resolve(handle_); }
    bool isSet() const { return handle_.isSet(); }
    engine::ObjectHandle handle() const { return handle_; }

private:
    engine::ObjectHandle handle_;
};
