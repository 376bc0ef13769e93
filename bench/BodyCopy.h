#pragma once
#include <box2d/box2d.h>

// A body's definition as it stands now, for the bare Box2D worlds the benchmarks set beside the
// game's: where it is, how it moves and how it is damped. Sleep settings are the caller's choice.
inline b2BodyDef bodyDefOf(const b2Body& b) {
    b2BodyDef d;
    d.type = b.GetType();
    d.position = b.GetPosition();
    d.angle = b.GetAngle();
    d.linearVelocity = b.GetLinearVelocity();
    d.angularVelocity = b.GetAngularVelocity();
    d.linearDamping = b.GetLinearDamping();
    d.angularDamping = b.GetAngularDamping();
    d.gravityScale = b.GetGravityScale();
    d.fixedRotation = b.IsFixedRotation();
    d.bullet = b.IsBullet();
    return d;
}

// A fixture's definition over the same shape (the shape is copied by CreateFixture).
inline b2FixtureDef fixtureDefOf(const b2Fixture& f) {
    b2FixtureDef fd;
    fd.shape = f.GetShape();
    fd.density = f.GetDensity();
    fd.friction = f.GetFriction();
    fd.restitution = f.GetRestitution();
    fd.isSensor = f.IsSensor();
    return fd;
}
