#pragma once
#include <memory>
#include <string>

#include "platform/RendererComponent.h"

namespace engine {

class Sprite;

enum class SpriteDrawMode { Simple };

// Draws a sprite at its object's transform (position, rotation, scale), tinted by `color`.
// The sprite comes from `spritePath` (a resource path) or from setSprite in code.
class SpriteRenderer : public RendererComponent {
public:
    std::string spritePath;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    Vec2 size{};  // world units; zero: the sprite's natural size
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // A colour laid over the picture at its alpha, as a full-screen tint would land on it; on an
    // upright picture (a background) it is made once with the picture, not every frame.
    Color wash = Color::clear();
    // A picture that stays behind the level where it was put (the background): kept by the
    // renderer in one picture with its still neighbours in the draw order (the walls).
    bool backdrop = false;

    std::shared_ptr<Sprite> sprite() const;  // loads spritePath when it has changed; null if missing
    void setSprite(std::shared_ptr<Sprite> sprite);
    Vec2 drawnSize() const;  // local size in units before the object's scale

    // Without a sprite the bounds are the object's position, so visibility still follows it.
    Rect bounds() const override;
    void draw(RenderTarget& target, const RenderStates& states) override;
    bool staysPut() const override { return backdrop; }
    void pictureKey(PictureKey& key) const override;

private:
    mutable std::shared_ptr<Sprite> sprite_;
    mutable std::string loadedPath_;
};

}  // namespace engine
