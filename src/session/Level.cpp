#include "session/Level.h"

#include "characters/ForceLayers.h"
#include "characters/Hero.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "session/GameManager.h"
#include "session/MapLevelManager.h"

namespace {

// The characters switch these layer pairs off for the rest of a level; the physics world outlives
// the level, so they are switched on again when a level starts and when it goes.
void restoreLayerPairs(engine::PhysicsWorld& physics) {
    physics.IgnoreLayerCollision(ForceLayers::Hero, ForceLayers::Lava, false);
    physics.IgnoreLayerCollision(ForceLayers::Hero, ForceLayers::Air, false);
    physics.IgnoreLayerCollision(ForceLayers::Hero, ForceLayers::Goblin, false);
}

}  // namespace

void Level::Awake() {
    play::claimSceneBound(*this);
    isLoadedHero = false;
    restoreLayerPairs(engine().physics());
}

void Level::OnDestroy() {
    play::releaseSceneBound(*this);
    restoreLayerPairs(engine().physics());
}

void Level::Update() {
    if (!isLoadedHero) {
        if (!_hero)
            if (engine::GameObject* o = engine().FindWithTag("Hero")) _hero = o->GetComponent<Hero>();
        isLoadedHero = true;
    }
    GameManager* gm = GameManager::Instance();
    if (ended_ || !gm) return;
    using GS = GameManager::GAMESTATE;
    if (gm->gameState != GS::WIN && gm->gameState != GS::LOSE) return;
    ended_ = true;
    bool win = gm->gameState == GS::WIN;
    engine().trace().event("force_level_end", {{"win", win}});
    if (MapLevelManager* map = MapLevelManager::Instance()) {
        if (win) map->OnWin();
        else map->OnLose();
    } else if (win) {
        gm->ShowWinPanel();
    } else {
        gm->ShowLosePanel();
    }
}

void Level::Register(engine::ComponentRegistry& r) { r.add<Level>("Level"); }
