#pragma once
#include "play/PhysicsLayers.h"
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/Coroutine.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "play/LevelRoot.h"


// One piece of a heap: a small body that flows with the others and reacts when something enters
// its trigger area. Water and lava harden into stone, once; gas drifts. The kinds derive from here.
class Unit : public engine::Component {
public:
    // Physics layer of hardened units.
    static constexpr int kStoneLayer = PhysicsLayers::Stone;

    std::vector<std::string> spriteGem;  // picture variants (resource paths)
    LevelRoot::SPAWNTYPE _spawnType = LevelRoot::SPAWNTYPE::WATER;
    engine::GameObject* effect = nullptr;
    engine::GameObject* effect2 = nullptr;
    engine::SpriteRenderer* sp = nullptr;
    engine::Rigidbody2D* rid = nullptr;         // defaults to the body on the unit's object
    bool activeChangeStone = false;
    engine::GameObject* stone = nullptr;
    engine::GameObject* check = nullptr;
    engine::Collider2D* colliderBegin = nullptr;  // defaults to the first collider on the unit's object
    int randomDisplayEffect = 0;
    float speedMove = 0.f;
    bool isGravity = false;
    float timeFly = 0.f;
    float ranGas = 1.f;

    // Hardens the unit: stone tag, layer and material at once, the stone picture 0.1 s later. From
    // then on it is a stone to everything that meets it, and no longer lava or gas.
    virtual void ChangeStone();
    // The unit's step; its spawner calls it every frame for gas heaps.
    virtual void OnUpdate(float deltaTime);

    void DisableSprite();
    void BeginCreateGas();

    // The stone picture has replaced the fluid one (0.1 s after hardening).
    bool showsStone() const { return stoneShown_; }
    // Whether the object is a hardened unit or one of its parts.
    static bool isHardened(const engine::GameObject& o);

    void Awake() override;

    static const char* kindName(LevelRoot::SPAWNTYPE t);
    // Every unit of the scene by kind: count and how many hardened.
    static nlohmann::json report(engine::Engine& engine);

protected:
    // The fields every kind authors, for the kinds' registrations.
    template <class T> static void registerFields(engine::ComponentRegistry::Builder<T>& b) {
        using engine::Collider2D, engine::Rigidbody2D, engine::SpriteRenderer;
        b.template field<std::vector<std::string>>("spriteGem", &T::spriteGem)
            .template field<LevelRoot::SPAWNTYPE>("_spawnType", &T::_spawnType)
            .object("effect", &T::effect)
            .object("effect2", &T::effect2)
            .template component<SpriteRenderer>("sp", &T::sp)
            .template component<Rigidbody2D>("rid", &T::rid)
            .object("stone", &T::stone)
            .object("check", &T::check)
            .template component<Collider2D>("colliderBegin", &T::colliderBegin)
            .template field<bool>("isGravity", &T::isGravity)
            .template field<float>("timeFly", &T::timeFly);
    }
    // The hero's body touched a deadly unit: it dies while in play, unless the level is won or the
    // unit has hardened.
    void killHero();
    // A contact sound; the rules name the clip, the sound manager will play it.
    void contactSound(const char* clip, int index = -1);
    // Whether the tag is one of those that make no contact sound.
    static bool quietFor(const std::string& tag, std::initializer_list<const char*> quiet);

private:
    void findParts();  // the body and collider of the unit's object, where not authored
    void becomeStone();
    engine::Coroutine showStone();
    bool stoneShown_ = false;
};
