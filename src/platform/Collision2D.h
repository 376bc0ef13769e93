#pragma once
#include "platform/Vec2.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// A contact between two solid colliders, as seen by one side of it. On exit the pair no longer
// touches: point, normal and relativeVelocity are zero.
struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this side's own collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body (null for a bodiless collider)
    GameObject* gameObject = nullptr;     // the other collider's object
    Vec2 normal{};            // from the other collider towards this one
    Vec2 point{};             // a world point of the contact
    Vec2 relativeVelocity{};  // the other side's velocity minus this side's, at the point (on enter: before impact)
};

}  // namespace engine
