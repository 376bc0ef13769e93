/*
 * Owns the game objects and the services around them, and drives both frame by frame. New
 * components pass through a queue for Awake and one for Start before they receive frame calls.
 * Destruction and scene changes are requests, carried out at the end of a frame so that pointers
 * stay usable during it. The callbacks run here may create or destroy objects, which is why the
 * loops work on moved-out batches or fixed counts and check the state flags again.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <set>
#include <SDL.h>

#include "platform/Audio.h"
#include "platform/ComponentRegistry.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/PhysicsWorld.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/UISystem.h"
#include "platform/WebClient.h"

namespace engine {

namespace {
// One per thread, so an engine made current on one thread is not seen by another.
thread_local Engine* currentEngine = nullptr;
}

Engine* Engine::current() { return currentEngine; }
void Engine::MakeCurrent() { currentEngine = this; }

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.seed), log_(&trace_), coroutines_(time_, log_) {
    if (config_.clock) clock_.set(*config_.clock);
    std::error_code ec;
    // The error code overload keeps a folder that cannot be made from throwing out of the
    // constructor.
    if (!config_.dataDir.empty()) std::filesystem::create_directories(config_.dataDir, ec);
    registry_ = std::make_unique<ComponentRegistry>();
    registerPhysicsComponents(*registry_);
    registerRenderComponents(*registry_);
    registerUIComponents(*registry_);
    registerAudioComponents(*registry_);
    registerSkeletonComponents(*registry_);
    resources_ = std::make_unique<Resources>(config_.assetsDir, log_);
    settings_ = std::make_unique<SettingsStore>(config_.dataDir / "settings.sqlite3", log_);
    physics_ = std::make_unique<PhysicsWorld>(*this);
    input_ = std::make_unique<Input>();
    renderer_ = std::make_unique<Renderer>(*this, !config_.headless);
    ui_ = std::make_unique<UISystem>(*this);
    audio_ = std::make_unique<Audio>(*this, !config_.headless);
    device_ = std::make_unique<Device>(*this);
    web_ = std::make_unique<WebClient>(log_);
    MakeCurrent();
}

Engine::~Engine() {
    // Sequences hold pointers to their components, so they go before any object is torn down.
    coroutines_.clear();
    // Starts at the roots only, because destroyNow() goes down into the children itself.
    for (auto& o : objects_)
        if (!o->parent()) destroyNow(*o);
    objects_.clear();
    // The services outlive the objects (an object may reach one while it is torn down).
    services_.clear();
    // Quitting keeps what the game wrote, the writes of objects torn down just now included.
    settings_->Save();
    if (currentEngine == this) currentEngine = nullptr;
}

// ---- objects ----

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    callsChanged_ = true;
    GameObject& o = *objects_.back();
    if (parent) o.setParent(parent, false);
    return o;
}

ObjectHandle Engine::takeSlot(GameObject& o) {
    std::uint32_t slot;
    // A freed slot is reused with the generation releaseSlot() left in it, which tells its new
    // object from the old one.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[slot].object = &o;
    return {slot, slots_[slot].generation};
}

void Engine::releaseSlot(ObjectHandle h) {
    if (h.slot >= slots_.size()) return;
    Slot& s = slots_[h.slot];
    // After slot 3 is released at generation 5 it holds 6, so an old handle {3, 5} no longer
    // agrees with it.
    s.object = nullptr;
    // Generation 0 stays the empty handle's.
    if (++s.generation == 0) s.generation = 1;
    freeSlots_.push_back(h.slot);
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyRequested_ = true;
    object.refreshDying();
    // Only queued here; flushDestroyed() does the teardown. A second request before then queues
    // the object again, which is harmless because the flush skips what is already destroyed.
    pendingDestroyObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyRequested_ = true;
    pendingDestroyComponents_.push_back(&component);
}

bool Engine::isDestroying(const GameObject& object) const { return object.dying_; }

bool Engine::isDestroying(const Component& component) const {
    return component.destroyed_ || component.destroyRequested_ || component.object_->dying_;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // The mark goes on the root because applySceneLoad() tests only roots; the whole tree
    // therefore survives, not just this object.
    root->persistent_ = true;
}

GameObject* Engine::Find(const std::string& name) const {
    // A linear search that returns the first match and passes over inactive objects.
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Engine::BeginBatch() { ++batchDepth_; }

void Engine::EndBatch() {
    // The guard keeps a surplus call from driving the depth below zero. In nested batches only the
    // outermost end wakes the components.
    if (batchDepth_ > 0) --batchDepth_;
    if (batchDepth_ == 0) flushAwake();
}

void Engine::DiscardUnborn(const std::vector<GameObject*>& made) {
    std::set<const GameObject*> gone(made.begin(), made.end());
    // Removes objects without any OnDisable or OnDestroy. Everything is flagged first, since the
    // queue clean-up below reads the flags, and only parents that stay need their child lists
    // corrected.
    for (GameObject* o : made) {
        o->destroyed_ = true;
        o->dying_ = true;
        for (auto& c : o->components_) c->destroyed_ = true;
        if (o->parent_ && !gone.count(o->parent_)) std::erase(o->parent_->children_, o);
    }
    std::erase_if(pendingAwake_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    // The queues are already free of these components. They are deleted while all the objects
    // still exist, so a component's destructor does not meet a deleted object.
    for (GameObject* o : made) o->components_.clear();
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return gone.count(o.get()) > 0; });
    callsChanged_ = true;
}

void Engine::flushAwake() {
    while (!pendingAwake_.empty()) {
        // Awake may create more components; they land in the emptied queue and the outer loop
        // takes them next. A component whose object is inactive leaves the queue without waking.
        auto batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (Component* c : batch)
            if (!c->destroyed_ && !c->awoken_ && !c->object_->destroyed_ && c->object_->activeInHierarchy()) awake(*c);
    }
}

// ---- lifecycle ----

void Engine::awake(Component& c) {
    // Set before the call, so a flush nested inside Awake() does not wake the same component
    // twice.
    c.awoken_ = true;
    c.Awake();
    // Tested after Awake(), which may have disabled the component or deactivated its object.
    if (c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy()) enable(c);
}

void Engine::enable(Component& c) {
    // enabledCalled_ pairs the callbacks: OnDisable follows only an OnEnable, and neither comes
    // twice in a row.
    if (c.enabledCalled_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_) pendingStart_.push_back(&c);
}

void Engine::disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void Engine::runPendingStarts() {
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : batch) {
            // Toggling a component before its Start can queue it twice, and started_ stops the
            // second call. One that is disabled by now is dropped, and enable() queues it again.
            if (c->started_ || c->destroyed_ || !c->enabledCalled_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

template <class F> void Engine::forEachActive(std::uint8_t call, F&& f) {
    std::size_t n = objects_.size();  // objects made during the pass get their first call next time
    for (std::size_t i = 0; i < n; ++i) {
        // objectCalls_ copies each object's call mask into one array, so objects without this call
        // are skipped without being touched. It is tested on every pass because a callback may
        // create objects and make the copy stale.
        if (callsChanged_) {
            objectCalls_.resize(objects_.size());
            for (std::size_t k = 0; k < objects_.size(); ++k) objectCalls_[k] = objects_[k]->frameCalls_;
            callsChanged_ = false;
        }
        if (!(objectCalls_[i] & call)) continue;
        GameObject* o = objects_[i].get();
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        // Components added during the loop wait for the next pass; indexing stays valid when the
        // vector grows.
        std::size_t m = o->components_.size();
        for (std::size_t k = 0; k < m; ++k) {
            Component* c = o->components_[k].get();
            if (!(c->frameCalls_ & call) || c->destroyed_ || !c->started_ || !c->enabledCalled_) continue;
            f(*c);
            // The callback may have destroyed or deactivated its own object, and then the
            // remaining components must not be called.
            if (o->destroyed_ || !o->activeInHierarchy()) break;
        }
    }
}

void Engine::fixedStep() {
    float frameDelta = time_.deltaTime;
    time_.inFixedStep = true;
    // Code in FixedUpdate and the contact callbacks reads the fixed step as deltaTime; the frame's
    // own value is put back at the end.
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    // Runs before the physics step, so forces and velocities set in FixedUpdate act in this same
    // step.
    forEachActive(Component::kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
    physics_->step(time_.fixedDeltaTime);
    physics_->dispatchContacts();
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
}

void Engine::Frame() {
    float dt = config_.headlessFrameTime;
    if (!config_.headless) {
        std::uint64_t now = SDL_GetPerformanceCounter();
        // The first frame has no earlier counter to measure from and is taken as 1/60 s.
        dt = lastCounter_ == 0 ? 1.f / 60.f
                               : static_cast<float>(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()));
        lastCounter_ = now;
        dt = std::clamp(dt, 0.f, 0.1f);  // a stalled frame must not explode the physics
    }
    Frame(dt);
}

void Engine::Frame(float seconds) {
    MakeCurrent();
    ++time_.frameCount;
    time_.unscaledDeltaTime = seconds;
    time_.unscaledTime += seconds;
    // A time scale of 0 stops game time and fixed steps, while unscaledTime and the clock go on.
    time_.deltaTime = seconds * time_.timeScale;
    time_.time += time_.deltaTime;
    clock_.advance(seconds);
    trace_.setTime(time_.time);

    if (!config_.headless && !renderer_->pumpEvents(*input_)) quit_ = true;
    input_->beginFrame();
    runPendingStarts();

    accumulator_ += time_.deltaTime;
    int steps = 0;
    // Whole fixed steps are taken and the rest is carried over: with 0.05 s gathered and a step of
    // 0.02 s, two run and 0.01 s remains. The small margin keeps rounding from delaying a step by
    // a frame.
    while (accumulator_ + 1e-9 >= time_.fixedDeltaTime && steps < 8) {
        fixedStep();
        runPendingStarts();
        accumulator_ -= time_.fixedDeltaTime;
        ++steps;
    }
    // After eight steps the backlog is dropped, so game physics falls behind real time instead of
    // making each later frame slower still.
    if (steps == 8) accumulator_ = 0.0;

    ui_->processPointer(*input_);
    runPendingStarts();
    forEachActive(Component::kUpdate, [](Component& c) { c.Update(); });
    // Sequences resume between Update and LateUpdate, so LateUpdate sees what they changed this
    // frame.
    coroutines_.tick();
    forEachActive(Component::kLateUpdate, [](Component& c) { c.LateUpdate(); });
    web_->deliver();
    audio_->update();
    renderer_->updateVisibility();
    if (!config_.headless) renderer_->render();

    // Last in the frame, so objects destroyed during it exist until rendering is over, and the old
    // scene is not replaced halfway through.
    flushDestroyed();
    applySceneLoad();
}

void Engine::SetPaused(bool paused) {
    // The mask matches any registered frame call; components that have not started yet are left
    // out.
    forEachActive(0xff, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::SetFocus(bool focused) {
    forEachActive(0xff, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

// ---- destruction ----

void Engine::destroyNow(GameObject& o) {
    // Flagged before any callback, so a Destroy() of this object from within one returns at once.
    // The memory stays until the caller erases the object.
    o.destroyed_ = true;
    o.dying_ = true;
    coroutines_.stopAll(o);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        disable(c);
        c.destroyed_ = true;
        // A component that never woke gets no OnDestroy, just as disable() skips OnDisable without
        // an earlier OnEnable.
        if (c.awoken_) c.OnDestroy();
        coroutines_.stopAll(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        if (!o.children_[i]->destroyed_) destroyNow(*o.children_[i]);
}

void Engine::flushDestroyed() {
    bool any = false;
    // OnDisable and OnDestroy may request more destruction, so this repeats until both queues stay
    // empty.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        any = true;
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (Component* c : comps) {
            if (c->destroyed_) continue;
            disable(*c);
            c->destroyed_ = true;
            if (c->awoken_) c->OnDestroy();
            coroutines_.stopAll(*c);
        }
        auto objs = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        for (GameObject* o : objs)
            if (!o->destroyed_) destroyNow(*o);
    }
    if (!any) return;
    // Every raw pointer to a dead component or child is removed before its owner frees it below;
    // later, these tests would read freed memory.
    std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
    std::erase_if(pendingAwake_, [](Component* c) { return c->destroyed_; });
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        std::erase_if(o->children_, [](GameObject* c) { return c->destroyed_; });
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    // Components first, while their objects (and the objects they point at) still exist.
    for (auto& o : objects_)
        if (o->destroyed_) o->components_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
    // Erasing shifts the indices, so the mask copy in forEachActive() no longer lines up with
    // objects_.
    callsChanged_ = true;
}

// ---- scenes ----

void Engine::RegisterScene(const std::string& name, std::function<void(Engine&)> build) {
    scenes_[name] = std::move(build);
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        log_.error("no scene named \"" + name + "\"");
        return;
    }
    // Only noted here and applied at the end of the frame; of several requests in one frame the
    // last wins.
    pendingScene_ = name;
}

bool Engine::StartScene(const std::string& name) {
    MakeCurrent();
    if (!HasScene(name)) {
        log_.error("no scene named \"" + name + "\"");
        return false;
    }
    pendingScene_ = name;
    // Unlike LoadScene(), this switches before returning, so the scene is built when the caller
    // goes on.
    applySceneLoad();
    return true;
}

int Engine::AddSceneLoadedHandler(std::function<void(const std::string&)> handler) {
    sceneLoadedHandlers_.emplace_back(nextHandlerId_, std::move(handler));
    return nextHandlerId_++;
}

void Engine::RemoveSceneLoadedHandler(int id) {
    std::erase_if(sceneLoadedHandlers_, [id](auto& h) { return h.first == id; });
}

void Engine::applySceneLoad() {
    if (!pendingScene_) return;
    std::string name = *pendingScene_;
    // Cleared before the builder and handlers run, so a LoadScene() made by one of them is kept
    // for a later frame.
    pendingScene_.reset();
    for (auto& o : objects_) {
        GameObject* root = o.get();
        while (root->parent_) root = root->parent_;
        // Destroy() only adds to a queue, so objects_ does not change under this loop.
        if (!root->persistent_ && !o->destroyed_) Destroy(*o);
    }
    flushDestroyed();
    activeScene_ = name;
    trace_.event("scene_load", {{"scene", name}});
    // The batch holds back Awake until the builder has finished, so components can find objects
    // built after their own.
    BeginBatch();
    scenes_[name](*this);
    EndBatch();
    // Handlers may add or remove handlers, so the loop uses a copy; one removed during the round
    // is still called in it.
    auto handlers = sceneLoadedHandlers_;
    for (auto& [id, h] : handlers) h(name);
}

}  // namespace engine
