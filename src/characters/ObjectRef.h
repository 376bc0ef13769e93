#pragma once
#include <cstdint>

#include "platform/Engine.h"
#include "platform/GameObject.h"

// A reference to an object that may be destroyed while it is held: it reads as empty from the
// moment the object's destruction is asked for, and never touches the object once it is gone.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(engine::GameObject* object) : object_(object), id_(object ? object->id() : 0) {}

    // The object while it lives; nullptr when none was set or it is gone.
    engine::GameObject* get(const engine::Engine& engine) const {
        if (!object_) return nullptr;
        for (auto& o : engine.objects())
            if (o.get() == object_) return o->id() == id_ && !engine.isDestroying(*o) ? o.get() : nullptr;
        return nullptr;
    }
    bool isSet() const { return object_ != nullptr; }

private:
    engine::GameObject* object_ = nullptr;
    std::uint64_t id_ = 0;
};
