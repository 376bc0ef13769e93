#pragma once
#include "play/Landing.h"
#include "mechanics/Unit.h"

// A gem of a collect level's heap. Lava destroys gems; once more are lost than the level
// allows (the allowance its spawner sets in GameManager::totalGems), the hero dies.
class Gems : public Unit, public Landing {
public:
    int _ranIndex = 0;      // which acCoinApear chime it plays

    // After 0.1 s plays acCoinApear at that index.
    void PlaySoundApear(int index);

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Register(engine::ComponentRegistry& r);

private:
    engine::Coroutine soundApear(int index);
};
