#pragma once

// The physics layers of the force-driven levels, by name. Level geometry stays on the default
// layer, so walls, floors and rocks drawn from the plain templates block sight and walking as they are;
// the others keep clear of the layers the pin levels use (8 to 11, 14 and 18 to 28).
namespace ForceLayers {

constexpr int Static = 0;   // walls, floors, rocks, pickups: what the characters' probes look at
constexpr int Hero = 12;    // the hero and the princess
constexpr int Goblin = 13;  // goblins
constexpr int Lava = 16;    // magma
constexpr int Air = 17;     // toxic clouds

constexpr int mask(int layer) { return 1 << layer; }

}  // namespace ForceLayers
