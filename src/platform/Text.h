#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Component.h"
#include "platform/Vec2.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

template <> struct EnumNames<TextAlign> {
    static const std::vector<std::pair<std::string, TextAlign>>& list() {
        static const std::vector<std::pair<std::string, TextAlign>> names{
            {"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}};
        return names;
    }
};
template <> struct EnumNames<TextVerticalAlign> {
    static const std::vector<std::pair<std::string, TextVerticalAlign>>& list() {
        static const std::vector<std::pair<std::string, TextVerticalAlign>> names{
            {"Top", TextVerticalAlign::Top},
            {"Middle", TextVerticalAlign::Middle},
            {"Bottom", TextVerticalAlign::Bottom}};
        return names;
    }
};

// A label drawn with a TrueType font inside the object's rectangle, word-wrapped to its
// width, with "<color=#RRGGBB>" spans. The picture is made once and kept until the text,
// font, size, colour or wrap width change; alpha changes cost nothing.
class Text : public Component {
public:
    Text() = default;
    ~Text() override;

    std::string text;
    int fontSize = 28;               // logical pixels
    Color color = Color::black();
    std::string font = "DejaVuSans"; // fonts/<name> in the assets, else the system DejaVu face
    bool bold = false;
    TextAlign alignment = TextAlign::Left;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Top;
    bool wordWrap = true;
    bool richText = true;
    float lineSpacing = 1.f;
    bool raycastTarget = true;

    // The label's picture for a wrap width in logical pixels; null when there is nothing to show
    // or the font cannot be had. `size()` is its size in pixels.
    SDL_Texture* texture(SDL_Renderer* renderer, float wrapWidth);
    Vec2 size() const { return size_; }

    // Draws into `rect` (screen pixels), scaled by `scale`, wrapped at `wrapWidth`.
    void draw(SDL_Renderer* renderer, const Rect& rect, Vec2 scale, float wrapWidth);

    static void registerType(ComponentRegistry& r);

private:
    struct Key {
        std::string text, font;
        int fontSize = 0;
        float r = 0, g = 0, b = 0;
        int wrap = 0;
        bool bold = false, wordWrap = false, richText = false;
        TextAlign alignment = TextAlign::Left;
        float lineSpacing = 1.f;
        bool operator==(const Key&) const = default;
    };
    Key key(float wrapWidth) const;
    void rebuild(const Key& k);
    void dropTexture();

    struct SurfaceFree {
        void operator()(SDL_Surface* s) const;
    };
    std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
    Key built_;
    bool haveBuilt_ = false;
    Vec2 size_{};
    SDL_Texture* texture_ = nullptr;  // made from surface_ for textureOwner_
    SDL_Renderer* textureOwner_ = nullptr;
};

}  // namespace engine
