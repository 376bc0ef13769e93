#pragma once
#include <cstdint>

namespace engine {

// A name for an object that stays safe to hold across frames: a slot of the engine's object table
// and the generation that slot had when the object was made. Engine::resolve gives the object back
// while it lives and nullptr from the moment its destruction is asked for; a slot used again by a
// later object has a new generation, so an old handle never reaches the newcomer.
struct ObjectHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no object was ever named

    bool isSet() const { return generation != 0; }
    friend bool operator==(const ObjectHandle&, const ObjectHandle&) = default;
};

}  // namespace engine
