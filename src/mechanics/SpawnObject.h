#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "play/LevelRoot.h"

namespace engine {
class ComponentRegistry;
}
class Unit;

// One heap of a level: fills itself with copies of its unit template when the level is made, laid
// out packed around its point inside its chamber (HeapLayout), sets the level's gem allowance for a
// gem heap, and steps the drift of a gas heap.
class SpawnObject : public engine::Component {
public:
    std::vector<Unit*> gGems;
    LevelRoot::SPAWNTYPE _spawnType = LevelRoot::SPAWNTYPE::WATER;
    // The most units a heap may hold: its units are made at load, so a shared level must not ask for
    // millions; three times the fullest shipped heap.
    static constexpr int kMaxUnits = 500;
    int totalGems = 0;          // the heap is filled up to this many units
    std::string gInstantiate;   // the unit template (a name under prefabs/)
    bool loadObjectChild = false;
    int randomDisplayEffect = 0;

    // Adds units up to totalGems, once; does nothing without a template.
    void Fill();

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Coroutine soundLavaApear();
    // Puts each unit on its point of the heap's layout, plus its own jitter. Heaps lay out again
    // once the whole level stands (Start); from then on their units take room from later heaps.
    void layOut();
    bool placed_ = false;
    float unitRadius_ = 0.f;          // of the template's solid shapes; 0 until the first unit is made
    std::vector<engine::Vec2> jitter_;  // each unit's offset from its point, drawn when it was made
    double laidOutAt_ = -1.0;         // fixed time of the last layout
};
