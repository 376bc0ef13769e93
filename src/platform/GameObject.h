#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/ObjectHandle.h"
#include "platform/Vec2.h"

namespace engine {

class Engine;

// An object of a scene: a name, a tag, a physics layer, a place in the hierarchy and a
// transform (position, rotation in degrees about the view axis, scale), plus its components.
// Objects are owned by the engine; pointers to them stay valid until the end of the frame
// in which they are destroyed.
class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    Engine& engine() const { return *engine_; }
    std::uint64_t id() const { return id_; }
    // Hold this, not the pointer, across frames: Engine::resolve turns it back into the object.
    ObjectHandle handle() const { return handle_; }

    int layer() const { return layer_; }
    void setLayer(int layer);  // 0..31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }

    // Hierarchy
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void setParent(GameObject* parent, bool worldPositionStays = true);
    GameObject* FindChild(const std::string& childName) const;       // direct child by name
    GameObject* FindDescendant(const std::string& childName) const;  // depth first
    bool isDescendantOf(const GameObject& other) const;

    // Transform
    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void setLocalPosition(Vec2 p);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec2 s);
    Vec2 position() const;       // world
    float rotation() const;      // world, degrees
    Vec2 lossyScale() const;     // world
    void setPosition(Vec2 world);
    void setRotation(float worldDegrees);
    void Translate(Vec2 delta) { setPosition(position() + delta); }
    Vec2 TransformPoint(Vec2 local) const;         // local point to world
    Vec2 InverseTransformPoint(Vec2 world) const;  // world point to local
    Vec2 right() const { return Vec2{1, 0}.rotated(rotation()); }
    Vec2 up() const { return Vec2{0, 1}.rotated(rotation()); }

    // Components
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void RemoveComponent(Component& c);  // deferred like Destroy

    // Physics keeps bodies and transforms in step through this hook: a transform set by game
    // code moves the bodies of the subtree; a body moved by the simulation writes its pose back.
    struct PhysicsLink {
        virtual ~PhysicsLink() = default;
        virtual void transformChanged() = 0;
        virtual void layerChanged() {}
    };
    void setPhysicsLink(PhysicsLink* link) { link_ = link; }
    PhysicsLink* physicsLink() const { return link_; }
    // Whether a component that has a collision stay call of its own was ever added here: the
    // contacts skip the stays of pairs that nobody listens to.
    bool mayListenForStays() const { return stayListeners_; }
    // The per-frame calls (Component::FrameCall) that some component of the object has, or had.
    std::uint8_t frameCalls() const { return frameCalls_; }
    void setPoseFromPhysics(Vec2 worldPosition, float worldRotation);

private:
    friend class Engine;
    Component& attach(std::unique_ptr<Component> c);
    void transformChanged();  // moves bodies of this subtree to the new transform
    void activationChanged(bool wasActive);
    void refreshDying();  // after a destroy request or a new parent: the subtree's dying_ follows
    void refreshActive();  // after setActive or a new parent: the subtree's activeInHierarchy_ follows


    Engine* engine_;
    std::uint64_t id_;
    ObjectHandle handle_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // kept for the per-frame loops, which ask for every object
    bool stayListeners_ = false;
    std::uint8_t frameCalls_ = 0;
    bool destroyed_ = false;
    bool destroyRequested_ = false;
    bool dying_ = false;  // destroyed, or asked to be, itself or through an ancestor
    bool persistent_ = false;  // kept alive across scene loads
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0.f;
    Vec2 localScale_{1.f, 1.f};
    PhysicsLink* link_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

// Whether T has a collision stay call of its own, found once per type by the compiler; a call it
// hides from us counts as its own.
template <class T> constexpr bool hasOwnCollisionStay() {
    if constexpr (requires { &T::OnCollisionStay2D; })
        return !std::is_same_v<decltype(&T::OnCollisionStay2D), decltype(&Component::OnCollisionStay2D)>;
    else
        return true;
}

// The per-frame calls T has of its own, found the same way.
template <class T> constexpr std::uint8_t ownFrameCalls() {
    std::uint8_t calls = 0;
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) calls |= Component::kUpdate;
    } else {
        calls |= Component::kUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) calls |= Component::kLateUpdate;
    } else {
        calls |= Component::kLateUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) calls |= Component::kFixedUpdate;
    } else {
        calls |= Component::kFixedUpdate;
    }
    return calls;
}

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->listensForStays_ = hasOwnCollisionStay<T>();
    c->frameCalls_ = ownFrameCalls<T>();
    return static_cast<T&>(attach(std::move(c)));
}

template <class T> T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* ch : children_)
        for (auto* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }

}  // namespace engine
