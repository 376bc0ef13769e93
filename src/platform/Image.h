#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Vec2.h"

struct SDL_Renderer;

namespace engine {

class ComponentRegistry;
class Sprite;

// A picture (or a plain coloured box when it has none) filling the object's rectangle.
// `fillAmount` shows only the left part of it, for bars; a Panel is an Image.
class Image : public Component {
public:
    std::string spritePath;  // resource path; loaded from the renderer's cache when first drawn
    Color color = Color::white();
    float fillAmount = 1.f;      // 0..1, horizontal from the left
    bool preserveAspect = false; // fit the picture inside the rectangle, centred
    bool raycastTarget = true;   // takes pointer presses (and so blocks what is below)

    // The picture drawn: the one set in code, else the one at spritePath.
    std::shared_ptr<Sprite> sprite();
    void setSprite(std::shared_ptr<Sprite> sprite);

    // Where a texture of texW x texH pixels goes for a rectangle, and which part of it is shown.
    struct Quad {
        Rect source;  // in texture pixels
        Rect dest;    // in screen pixels
    };
    Quad quad(const Rect& rect, float texW, float texH) const;

    // Draws into `rect` (screen pixels) with the tint multiplied into the colour.
    void draw(SDL_Renderer* renderer, const Rect& rect, Color tint);

    static void registerType(ComponentRegistry& r);

private:
    std::shared_ptr<Sprite> sprite_;
    std::string resolvedPath_;  // spritePath that sprite_ stands for
};

}  // namespace engine
