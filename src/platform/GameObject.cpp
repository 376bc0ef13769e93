/*
 * Keeps an object's place in the hierarchy, its transform and its component list, and passes
 * changes on to its subtree. Only local transform values are stored; world values are worked out
 * through the parents on each call. Activity and dying state are cached per object, so a change of
 * parent or of flags has to refresh the caches down the tree before enable or disable calls go
 * out. Components are attached here, but the engine runs their lifecycle calls.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string n)
    : name(std::move(n)), engine_(&engine), id_(engine.nextObjectId()), handle_(engine.takeSlot(*this)) {}

GameObject::~GameObject() { engine_->releaseSlot(handle_); }

void GameObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, 31);
    if (link_) link_->layerChanged();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    refreshActive();
    if (was != activeInHierarchy()) activationChanged(was);
}

// A child that is itself switched off stays false and ends the descent there, as nothing below it
// can change.
void GameObject::refreshActive() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto* c : children_) c->refreshActive();
}

// Delivers enable / disable calls to the subtree whose activity has just flipped.
void GameObject::activationChanged(bool wasActive) {
    if (destroyed_) return;
    bool now = activeInHierarchy();
    if (wasActive == now) return;
    if (!now) engine_->coroutines().stopAll(*this);
    // Indexes, not iterators: the calls made here can add components or children and so reallocate
    // the vectors.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (now) {
            if (!c.awoken_) engine_->awake(c);
            else if (c.enabled_) engine_->enable(c);
        } else {
            engine_->disable(c);
        }
    }
    // A child switched off by its own flag was inactive before and still is, so its subtree gets
    // no calls.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->activeSelf_) children_[i]->activationChanged(wasActive);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->isDescendantOf(*this)) return;  // would make a cycle
    // The world pose has to be read before relinking, since it is derived through the old parent.
    Vec2 wp = position();
    float wr = rotation();
    Vec2 ws = lossyScale();
    bool was = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        Vec2 ps = parent_ ? parent_->lossyScale() : Vec2{1, 1};
        // With world scale 3 under a parent of scale 2, the local scale becomes 1.5. On an axis
        // where the parent's scale is zero, the world value is kept as it is.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y};
        localRotation_ = wr - (parent_ ? parent_->rotation() : 0.f);
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
    }
    transformChanged();
    // Comes before the activation calls, so that handles resolved inside them already reflect the
    // new parent's dying state.
    refreshDying();
    refreshActive();
    if (was != activeInHierarchy()) activationChanged(was);
}

void GameObject::refreshDying() {
    bool now = destroyed_ || destroyRequested_ || (parent_ && parent_->dying_);
    if (now == dying_) return;
    dying_ = now;
    for (auto* c : children_) c->refreshDying();
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto* c : children_)
        if (!c->destroyed_ && c->name == childName) return c;
    return nullptr;
}

// Searches a child's whole subtree before its next sibling; a destroyed child is skipped with
// everything below it.
GameObject* GameObject::FindDescendant(const std::string& childName) const {
    for (auto* c : children_) {
        if (c->destroyed_) continue;
        if (c->name == childName) return c;
        if (auto* d = c->FindDescendant(childName)) return d;
    }
    return nullptr;
}

bool GameObject::isDescendantOf(const GameObject& other) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

void GameObject::setLocalPosition(Vec2 p) {
    localPosition_ = p;
    transformChanged();
}

void GameObject::setLocalRotation(float degrees) {
    localRotation_ = degrees;
    transformChanged();
}

void GameObject::setLocalScale(Vec2 s) {
    localScale_ = s;
    transformChanged();
}

Vec2 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

float GameObject::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }

Vec2 GameObject::lossyScale() const {
    return parent_ ? Vec2::scale(parent_->lossyScale(), localScale_) : localScale_;
}

void GameObject::setPosition(Vec2 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    transformChanged();
}

void GameObject::setRotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
    transformChanged();
}

// Does not call transformChanged, so a pose that came from the simulation is not sent back to the
// link.
void GameObject::setPoseFromPhysics(Vec2 worldPosition, float worldRotation) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ = worldRotation - (parent_ ? parent_->rotation() : 0.f);
}

// Scale, then rotation, then offset: local (1,0) with scale 2, rotation 180 and position (5,0)
// gives (2,0), (-2,0), then (3,0).
Vec2 GameObject::TransformPoint(Vec2 local) const {
    Vec2 p = Vec2::scale(local, localScale_).rotated(localRotation_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes the outermost parent first, then the steps in reverse. A zero scale axis cannot be
// inverted and yields 0.
Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = (p - localPosition_).rotated(-localRotation_);
    return {localScale_.x != 0 ? p.x / localScale_.x : 0.f, localScale_.y != 0 ? p.y / localScale_.y : 0.f};
}

void GameObject::transformChanged() {
    if (link_) link_->transformChanged();
    for (auto* c : children_) c->transformChanged();
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    c->serial_ = engine_->nextComponentSerial();
    if (c->listensForStays_) stayListeners_ = true;
    // Bits are only added, so the mask may still name calls of components that have gone.
    frameCalls_ |= c->frameCalls_;
    engine_->callsChanged_ = true;
    // Taken before the move, which leaves c empty.
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->pendingAwake_.push_back(&ref);
    if (engine_->batchDepth_ == 0) engine_->flushAwake();
    return ref;
}

void GameObject::RemoveComponent(Component& c) { engine_->Destroy(c); }

}  // namespace engine
