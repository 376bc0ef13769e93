#pragma once
#include "characters/EnemyBase.h"

// An archer: stays where it stands and shoots arrows along the side it sees the hero on, one
// arrow per attack. It draws again each time an attack has ended while a living target is still
// in sight and the level is still being played, and lowers a second draw when its target dies or
// the level ends before the arrow is loosed.
class EnemyRange : public EnemyBase {
public:
    void Start() override;
    void FixedUpdate() override;
    void OnMoveToTarget() override;

    static void Register(engine::ComponentRegistry& r);

private:
    bool attackEnded() const;
    bool targetLives() const;
    static bool levelOver();

    bool redrawn_ = false;  // the attack playing is a draw of our own, not the first one
};
