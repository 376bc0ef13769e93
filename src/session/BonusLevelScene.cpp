#include "session/BonusLevelScene.h"

#include <string>

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "session/GameManager.h"
#include "session/LevelManager.h"
#include "session/LevelPool.h"
#include "session/MainGameScene.h"

void buildBonusLevel(engine::Engine& e) {
    GameManager& gm = buildPlayScene(e);
    // The level's own world picks the background, not the pin level the player is at. Each world's
    // background covers the same area as the play scene's, inside which the end glide stays.
    engine::Vec2 size{7.2f, 12.8f};
    if (gm.imgBackground) {
        size = gm.imgBackground->size;
        gm.imgBackground->gameObject().setActive(false);
    }
    gm.imgBackground = nullptr;
    engine::GameObject* backgrounds[4];
    for (int world = 1; world <= 4; ++world) {
        engine::GameObject& o = e.CreateObject("bg" + std::to_string(world));
        auto& sprite = o.AddComponent<engine::SpriteRenderer>();
        sprite.spritePath = "Images/InGame/Background/fondo_" + std::to_string(world);
        sprite.size = size;
        sprite.sortingOrder = -100;
        sprite.backdrop = true;
        backgrounds[world - 1] = &o;
    }
    e.CreateObject("LevelPool").AddComponent<LevelPool>();
    auto& levels = gm.gameObject().AddComponent<LevelManager>();
    levels.bg1 = backgrounds[0];
    levels.bg2 = backgrounds[1];
    levels.bg3 = backgrounds[2];
    levels.bg4 = backgrounds[3];
}
