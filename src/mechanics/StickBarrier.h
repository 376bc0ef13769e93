#pragma once
#include "play/PhysicsLayers.h"
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Vec2.h"

namespace engine {
class Engine;
class Rigidbody2D;
}  // namespace engine

// A pin: a bar dividing the chambers of a level. A touch or a swipe starts it; a directional pin
// flies out of the level and is gone once off screen, a free pin slides between two authored
// positions; a pin that runs into another pin returns to where it started.
class StickBarrier : public engine::Component {
public:
    enum class MOVETYPE { RIGHT = 0, LEFT = 1, UP = 2, DOWN = 3, FREE = 4 };

    // The physics layer of pin objects, which the touch input hits.
    static constexpr int kLayer = PhysicsLayers::Pin;
    // The layer of the tip sensors: kept apart so that touches and the hero's probes never take a tip for its pin.
    static constexpr int kHeadLayer = PhysicsLayers::PinHead;
    static constexpr float speedAdd = 2.f;

    bool key = false;
    MOVETYPE _moveType = MOVETYPE::RIGHT;
    engine::Rigidbody2D* _rig2D = nullptr;
    float moveSpeed = 2.f;
    bool isMove2Pos = false;
    engine::Vec2 vStartPos{};
    engine::Vec2 vEndPos{};
    bool beginMove = false;
    bool moveBack = false;

    // Starts the pin (a touch or a swipe reached it); a pin already moving carries on as it is.
    void OnTouched();
    // Its tip ran into another pin: it stops and returns to vStartPos.
    void OnHitOtherStick();

    void MoveStick(engine::Vec2 target);      // one approach step in local positions
    void MoveStick2Pos(engine::Vec2 target);  // the same in world positions
    void MoveStickBarrie();                   // the physics step of a moving pin

    // Authoring helpers.
    void SaveStartPos();
    void SaveEndPos();

    // "resting", "moving", "returning" or "removed", as reports show it.
    std::string stateName() const;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnBecameInvisible() override;

    static engine::Vec2 direction(MOVETYPE type);
    // Reports: every pin of the scene, in the order they were made; the key pins still in the list.
    static nlohmann::json report(engine::Engine& engine);
    static nlohmann::json keyPinsReport();
    static void Register(engine::ComponentRegistry& r);

private:
    void removeFromKeyPins();
    bool removed_ = false;
};

template <> struct engine::EnumNames<StickBarrier::MOVETYPE> {
    static const std::vector<std::pair<std::string, StickBarrier::MOVETYPE>>& list();
};
