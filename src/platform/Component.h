#pragma once
#include <cstdint>
#include <string>

#include "platform/Coroutine.h"
#include "platform/Vec2.h"

namespace engine {

class Collider2D;
class Engine;
class GameObject;
struct Collision2D;

// Base of every behaviour attached to an object. The engine calls the virtual functions
// below in this order: Awake (on creation), OnEnable, Start (before the first frame, once all
// objects of the scene exist), then Update / LateUpdate every frame and FixedUpdate every physics
// step, the contact calls after a step, and OnDisable / OnDestroy at the end.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }  // Start has run
    std::uint64_t serial() const { return serial_; }  // unique among the engine's components
    bool listensForStays() const { return listensForStays_; }  // has a collision stay call of its own
    // The per-frame calls a component's type has of its own (the others do nothing, so the loops pass it by).
    enum FrameCall : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4, kEveryFrameCall = 7 };
    std::uint8_t frameCalls() const { return frameCalls_; }

    // The calls the engine makes.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Timed sequences owned by this component; they stop when its object is destroyed or deactivated.
    CoroutineHandle StartCoroutine(Coroutine co, std::string name = {});
    void StopCoroutine(CoroutineHandle h);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    template <class T> T* GetComponent() const;

    // The registered type name a template made this component from ("" when made in code).
    const std::string& typeName() const { return typeName_; }
    bool isType(const std::string& name) const { return !typeName_.empty() && typeName_ == name; }
    void setTypeName(std::string name) { typeName_ = std::move(name); }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
    bool destroyRequested_ = false;
    bool listensForStays_ = true;  // its type has a collision stay call of its own
    std::uint8_t frameCalls_ = kEveryFrameCall;
    std::uint64_t serial_ = 0;
    std::string typeName_;
};

}  // namespace engine
