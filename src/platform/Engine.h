#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectHandle.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/Trace.h"

namespace engine {

class Audio;
class ComponentRegistry;
class Device;
class Input;
class PhysicsWorld;
class Renderer;
class Resources;
class SettingsStore;
class UISystem;
class WebClient;

struct EngineConfig {
    bool headless = true;                 // no window, no audio device, fixed frame time
    std::filesystem::path assetsDir;      // root of the resource paths
    std::filesystem::path dataDir;        // settings store and written files
    std::uint64_t seed = 0;
    std::string lang;                     // empty: from the environment's locale
    std::string country;
    std::optional<double> clock;          // wall clock at start, seconds since 1970; empty: system clock
    float headlessFrameTime = 1.f / 60.f; // frame time when headless
};

// The engine: owns every object, the subsystems and the loop. One frame is:
// pending first runs, physics steps (FixedUpdate, step, contact calls), input and UI,
// Update, sequences, LateUpdate, drawing and visibility, then deferred destroys and scene loads.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return config_; }
    bool headless() const { return config_.headless; }

    Time& time() { return time_; }
    Random& random() { return random_; }
    Clock& clock() { return clock_; }
    Log& log() { return log_; }
    Trace& trace() { return trace_; }
    CoroutineScheduler& coroutines() { return coroutines_; }
    ComponentRegistry& registry() { return *registry_; }
    Resources& resources() { return *resources_; }
    SettingsStore& settings() { return *settings_; }
    PhysicsWorld& physics() { return *physics_; }
    Input& input() { return *input_; }
    Renderer& renderer() { return *renderer_; }
    UISystem& ui() { return *ui_; }
    Audio& audio() { return *audio_; }
    Device& device() { return *device_; }
    WebClient& web() { return *web_; }
    Services& services() { return services_; }

    // The engine that game code without an object at hand reaches (a class-wide Instance): the one
    // made or run last on this thread. Each engine makes itself current when it is made and when it
    // runs a frame or starts a scene, so two engines in one process each see their own services.
    static Engine* current();
    void MakeCurrent();

    // Objects
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject& object);  // at the end of the frame, with its children
    void Destroy(Component& component);
    // True from the moment Destroy is asked for the object (or an ancestor), or the component, until it is gone.
    bool isDestroying(const GameObject& object) const;
    bool isDestroying(const Component& component) const;
    // The object a handle names, in constant time; nullptr once its destruction has been asked for.
    GameObject* resolve(ObjectHandle handle) const {
        if (handle.slot >= slots_.size()) return nullptr;
        const Slot& s = slots_[handle.slot];
        return s.generation == handle.generation && s.object && !s.object->dying_ ? s.object : nullptr;
    }
    void DontDestroyOnLoad(GameObject& object);
    GameObject* Find(const std::string& name) const;  // an active object by name
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T> T* FindObjectOfType() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // While a batch is open, new components wait with Awake until the batch closes, so that a
    // scene or a template copy is whole before any of its components runs.
    void BeginBatch();
    void EndBatch();
    // Removes objects made in an open batch that turned out invalid; none of their components has run.
    void DiscardUnborn(const std::vector<GameObject*>& objects);

    // Scenes
    void RegisterScene(const std::string& name, std::function<void(Engine&)> build);
    bool HasScene(const std::string& name) const { return scenes_.count(name) > 0; }
    void LoadScene(const std::string& name);  // replaces the current scene at the end of the frame
    bool StartScene(const std::string& name); // builds the first scene at once, before any frame
    const std::string& activeScene() const { return activeScene_; }
    // Called after each scene has been built, with its name.
    int AddSceneLoadedHandler(std::function<void(const std::string&)> handler);
    void RemoveSceneLoadedHandler(int id);

    // Loop
    void Frame();               // one frame; headless with the fixed frame time, else real time
    void Frame(float seconds);  // one frame of the given length
    void SetPaused(bool paused);
    void SetFocus(bool focused);
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

private:
    friend class GameObject;
    friend class Component;
    void awake(Component& c);
    void enable(Component& c);
    void disable(Component& c);
    void flushAwake();
    void runPendingStarts();
    void fixedStep();
    // Every started, enabled component of the active objects whose type has the call (0xff: every one).
    template <class F> void forEachActive(std::uint8_t call, F&& f);
    void flushDestroyed();
    void destroyNow(GameObject& o);
    void applySceneLoad();
    std::uint64_t nextObjectId() { return nextObjectId_++; }
    ObjectHandle takeSlot(GameObject& o);
    void releaseSlot(ObjectHandle h);
    std::uint64_t nextComponentSerial() { return nextComponentSerial_++; }

    EngineConfig config_;
    Time time_;
    Random random_;
    Clock clock_;
    Trace trace_;
    Log log_;
    CoroutineScheduler coroutines_;
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UISystem> ui_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<WebClient> web_;
    // After the subsystems, so services go before them; torn down explicitly after the objects.
    Services services_;

    // The object table behind the handles; declared before the objects, which leave it as they go.
    struct Slot {
        GameObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Each object's frame calls (GameObject::frameCalls) beside objects_, so that the loops skip an
    // object without reaching it; made again after objects come, go or take new components.
    std::vector<std::uint8_t> objectCalls_;
    bool callsChanged_ = true;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    int batchDepth_ = 0;
    std::uint64_t nextObjectId_ = 1;
    std::uint64_t nextComponentSerial_ = 1;
    double accumulator_ = 0.0;
    std::map<std::string, std::function<void(Engine&)>> scenes_;
    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneLoadedHandlers_;
    int nextHandlerId_ = 1;
    bool quit_ = false;
    std::uint64_t lastCounter_ = 0;
};

template <class T> T* Engine::FindObjectOfType() const {
    for (auto& o : objects_)
        if (!o->destroyed() && o->activeInHierarchy())
            if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace engine

namespace engine {

// The service of type T in the current engine; nullptr when there is no engine or no such service.
template <class T> T* service() {
    Engine* e = Engine::current();
    return e ? e->services().find<T>() : nullptr;
}

// The current engine's T, made with its defaults when first asked for. State that game code keeps
// "class-wide" lives here, so it ends with its engine. Without an engine it is a programming error.
template <class T> T& state() {
    Engine* e = Engine::current();
    if (!e) throw std::logic_error("game state asked for with no engine running");
    return e->services().obtain<T>();
}

}  // namespace engine
