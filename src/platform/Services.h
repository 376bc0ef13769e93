#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// What the engine hands out by type: the long-lived objects of a game (its level session, its
// pools, its stores). A service is either provided by an object that lives elsewhere (a component
// provides itself in Awake and withdraws in OnDestroy) or owned here, alive until the engine goes.
class Services {
public:
    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services() { clear(); }

    template <class T> T* find() const {
        auto it = found_.find(typeid(T));
        return it == found_.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Makes `service` the one found for T; false (and nothing changes) when another one is there,
    // which is how a second copy of a long-lived object learns that it is not needed.
    template <class T> bool provide(T& service) {
        auto [it, made] = found_.try_emplace(typeid(T), &service);
        return made || it->second == &service;
    }
    // Takes the place over even when another one holds it (a scene-bound object of a new scene).
    template <class T> void replace(T& service) { found_[typeid(T)] = &service; }
    // Gives the place up, only if `service` holds it.
    template <class T> void withdraw(const T& service) {
        auto it = found_.find(typeid(T));
        if (it != found_.end() && it->second == &service) found_.erase(it);
    }
    // The engine keeps the service until it goes; owned services go in the reverse order of their making.
    template <class T> T& own(std::unique_ptr<T> service) {
        T& s = *service;
        owned_.push_back(std::make_unique<Holder<T>>(std::move(service)));
        found_[typeid(T)] = &s;
        return s;
    }
    // The owned T, made with its defaults the first time it is asked for: per-engine game state.
    template <class T> T& obtain() {
        if (T* s = find<T>()) return *s;
        return own(std::make_unique<T>());
    }
    template <class T> void disown() {
        T* s = find<T>();
        if (!s) return;
        found_.erase(typeid(T));
        for (auto it = owned_.begin(); it != owned_.end(); ++it)
            if ((*it)->get() == s) {
                owned_.erase(it);
                break;
            }
    }
    void clear() {
        while (!owned_.empty()) owned_.pop_back();
        found_.clear();
    }

private:
    struct Owned {
        virtual ~Owned() = default;
        virtual const void* get() const = 0;
    };
    template <class T> struct Holder final : Owned {
        explicit Holder(std::unique_ptr<T> p) : ptr(std::move(p)) {}
        const void* get() const override { return ptr.get(); }
        std::unique_ptr<T> ptr;
    };
    std::unordered_map<std::type_index, void*> found_;
    std::vector<std::unique_ptr<Owned>> owned_;
};

}  // namespace engine
