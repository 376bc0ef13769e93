#pragma once
#include <memory>

#include "platform/Vec2.h"

namespace engine {

class Engine;

// The Box2D world of the running scenes (placeholder: filled in by the physics work).
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    void step(float dt);       // one fixed step
    void dispatchContacts();   // contact calls of the last step, after it
private:
    Engine& engine_;
};

}  // namespace engine
