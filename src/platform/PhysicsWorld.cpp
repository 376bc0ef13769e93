#include "platform/PhysicsWorld.h"
#include "platform/ComponentRegistry.h"
namespace engine {
PhysicsWorld::PhysicsWorld(Engine& e) : engine_(e) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::step(float) {}
void PhysicsWorld::dispatchContacts() {}
void registerPhysicsComponents(ComponentRegistry&) {}
}  // namespace engine
