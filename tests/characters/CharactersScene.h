#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../platform/TestEngine.h"
#include "characters/EnemyBase.h"
#include "characters/HostageManager.h"
#include "characters/PlayerManager.h"
#include "characters/RegisterCharacters.h"
#include "mechanics/RegisterMechanics.h"
#include "play/RegisterPlay.h"
#include "play/RegisterPlay.h"
#include "play/RegisterPlay.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/Rigidbody2D.h"
#include "session/GameManager.h"
#include "session/MapLevelManager.h"
#include "play/Utils.h"

namespace charactertest {

// A level in play without its UI, on the shipped templates: a session controller, a level root,
// a floor whose top is y = 0, and a stand-in hero (a PlayerManager on a box tagged "BodyPlayer",
// on the hero's layer) that the tests place where they need it.
class CharactersScene : public ::testing::Test {
protected:
    static constexpr int kHeroLayer = 14;

    enginetest::TempDir dir;
    std::unique_ptr<engine::Engine> engine;
    GameManager* gm = nullptr;
    MapLevelManager* map = nullptr;
    PlayerManager* hero = nullptr;

    void SetUp() override {
        engine = std::make_unique<engine::Engine>(enginetest::headlessConfig(dir.path, BRASQUEL_ASSETS_DIR));
        registerPlay(engine->registry());
        registerMechanics(engine->registry());
        registerCharacters(engine->registry());
        Utils::Attach(*engine);
        gm = &engine->CreateObject("GameManager").AddComponent<GameManager>();
        gm->isTest = true;
        gm->gameState = LevelState(GameManager::GAMESTATE::PLAYING);
        engine::GameObject& level = engine->CreateObject("Level");
        map = &level.AddComponent<MapLevelManager>();
        box("Floor", {0, -0.25f}, {20, 0.5f});
    }
    void TearDown() override { engine.reset(); }

    engine::GameObject& box(const std::string& name, engine::Vec2 at, engine::Vec2 size, int layer = 0,
                            const std::string& tag = "Untagged") {
        engine::GameObject& o = engine->CreateObject(name, &map->gameObject());
        o.setPosition(at);
        o.setLayer(layer);
        o.tag = tag;
        o.AddComponent<engine::BoxCollider2D>().setSize(size);
        return o;
    }
    // The hero standing on the floor at x.
    PlayerManager& makeHero(float x) {
        engine::GameObject& h = box("Hero", {x, 0.5f}, {0.44f, 0.9f}, kHeroLayer, "BodyPlayer");
        hero = &h.AddComponent<PlayerManager>();
        return *hero;
    }
    engine::GameObject& fromTemplate(const std::string& name, engine::Vec2 at, const std::string& rename = {}) {
        engine::GameObject* o = enginetest::copyTemplate(*engine, name, at, &map->gameObject());
        if (!rename.empty()) o->name = rename;
        return *o;
    }
    template <class T = EnemyBase> T& enemy(const std::string& kind, float x, float y = 0.01f) {
        return *fromTemplate(kind, {x, y}).GetComponent<T>();
    }
    HostageManager& hostage(float x) { return *fromTemplate("Hostage", {x, 0.01f}).GetComponent<HostageManager>(); }

    void run(double seconds) { enginetest::runFor(*engine, seconds); }
    // Until the condition holds, at most `seconds`; the game time it took (or -1).
    template <class F> double runUntil(F&& done, double seconds) {
        double start = engine->time().time;
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return engine->time().time - start;
            engine->Frame();
        }
        return done() ? engine->time().time - start : -1.0;
    }
};

}  // namespace charactertest
