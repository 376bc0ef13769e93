#pragma once

// Every physics layer the game uses, by name: the code's and the templates' (which write the
// numbers; docs/architecture.md has the same table). Level geometry stays on the default layer.
namespace PhysicsLayers {

constexpr int Default = 0;      // walls, floors, rocks, pickups
constexpr int Rope = 8;         // rope segments, cut by a swipe
constexpr int Stone = 9;        // hardened units
constexpr int Pin = 10;         // pins, tapped and swiped
constexpr int PinHead = 11;     // the pin's handle
constexpr int ForceHero = 12;   // the force-driven hero and princess
constexpr int ForceGoblin = 13; // goblins
constexpr int PinHero = 14;     // the hero of the pin levels
constexpr int ForceLava = 16;   // magma of the force-driven levels
constexpr int ForceAir = 17;    // toxic clouds of the force-driven levels
constexpr int Enemy = 18;       // melee, ranged and monster enemies
constexpr int Hostage = 19;
constexpr int Water = 20;       // water units, and 21 their touch colliders
constexpr int WaterTouch = 21;
constexpr int Lava = 22;        // lava units, and 23 their touch colliders
constexpr int LavaTouch = 23;
constexpr int Gas = 24;         // gas units, and 25 their touch colliders
constexpr int GasTouch = 25;
constexpr int Gem = 26;
constexpr int Marker = 27;      // the hero's movement markers, and a gem's sensor
constexpr int Pickup = 28;      // the sword, the hostage's sensor

constexpr int mask(int layer) { return 1 << layer; }

}  // namespace PhysicsLayers
