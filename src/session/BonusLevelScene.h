#pragma once

namespace engine {
class Engine;
}

// The bonus scene "BonusLevel": the play scene of "MainGame" whose level is a force-driven one,
// loaded by path ("levels/Level " + the bonus level chosen, see LevelManager) through a LevelManager,
// with the background of that level's world.
void buildBonusLevel(engine::Engine& engine);
