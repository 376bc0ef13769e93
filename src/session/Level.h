#pragma once
#include "platform/Component.h"
#include "platform/Engine.h"
#include "play/Singletons.h"

namespace engine {
class ComponentRegistry;
}
class Hero;

// The root of a force-driven level (one loaded by path through LevelManager): it finds the hero
// by its tag, and once a character has decided the level (the controller's state is WIN or LOSE)
// it ends it the way a pin level ends, with the play scene's end panel.
class Level : public engine::Component {
public:
    static Level* _instance() { return engine::service<Level>(); }  // the running engine's
    Hero* _hero = nullptr;  // the hero of this level's own copy, which dies with it
    bool isLoadedHero = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool ended() const { return ended_; }

    static void Register(engine::ComponentRegistry& r);

private:
    bool ended_ = false;
};
