#pragma once
#include "play/PhysicsLayers.h"

// The physics layers of the force-driven levels, by the names their characters use. Level geometry
// stays on the default layer, so walls, floors and rocks drawn from the plain templates block sight
// and walking as they are.
namespace ForceLayers {

constexpr int Static = PhysicsLayers::Default;  // what the characters' probes look at
constexpr int Hero = PhysicsLayers::ForceHero;
constexpr int Goblin = PhysicsLayers::ForceGoblin;
constexpr int Lava = PhysicsLayers::ForceLava;
constexpr int Air = PhysicsLayers::ForceAir;

constexpr int mask(int layer) { return PhysicsLayers::mask(layer); }

}  // namespace ForceLayers
