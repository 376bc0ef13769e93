#pragma once
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody2D.h"

namespace enginetest {

// A headless engine with helpers to put boxes and balls into its world.
class PhysicsScene : public ::testing::Test {
protected:
    TempDir dir;
    engine::Engine engine{headlessConfig(dir.path)};

    engine::PhysicsWorld& physics() { return engine.physics(); }

    // A static box: a collider without a body.
    engine::BoxCollider2D& wall(const std::string& name, engine::Vec2 at, engine::Vec2 size, int layer = 0) {
        engine::GameObject& o = engine.CreateObject(name);
        o.setLayer(layer);
        o.setPosition(at);
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.setSize(size);
        return box;
    }

    engine::Rigidbody2D& ball(const std::string& name, engine::Vec2 at, float radius = 0.5f, int layer = 0) {
        engine::GameObject& o = engine.CreateObject(name);
        o.setLayer(layer);
        o.setPosition(at);
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::CircleCollider2D>().setRadius(radius);
        return rb;
    }

    // One fixed step per frame.
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
};

}  // namespace enginetest
