#pragma once
#include <cstdint>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ObjectHandle.h"

namespace engine {

// A component held across frames: its object's handle and the component's serial on that object.
// It resolves to the component while the object lives and the component has not been asked to go.
template <class T> class ComponentHandle {
public:
    ComponentHandle() = default;
    explicit ComponentHandle(T* component)
        : object_(component ? component->gameObject().handle() : ObjectHandle{}),
          serial_(component ? component->serial() : 0) {}

    T* get(const Engine& engine) const {
        GameObject* o = engine.resolve(object_);
        if (!o) return nullptr;
        for (auto& c : o->components())
            if (c->serial() == serial_) return engine.isDestroying(*c) ? nullptr : static_cast<T*>(c.get());
        return nullptr;
    }
    bool isSet() const { return object_.isSet(); }
    ObjectHandle object() const { return object_; }

private:
    ObjectHandle object_;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
