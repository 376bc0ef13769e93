#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/Vec2.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Log;

// A picture loaded by resource path from a PNG or an SVG file. Sizes are the picture's natural
// size in pixels; at `pixelsPerUnit` pixels per world unit (100) it covers width/100 x height/100 units.
// An SVG is rasterised once for each pixel size it is drawn at (rounded up to a power-of-two
// bucket), so it stays sharp without work every frame.
class Sprite {
public:
    Sprite(std::string path, std::string file, bool svg, float width, float height);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::string& path() const { return path_; }
    float width() const { return width_; }
    float height() const { return height_; }
    float pixelsPerUnit = 100.f;
    Vec2 pivot{0.5f, 0.5f};  // 0..1 from the lower-left corner
    Vec2 sizeInUnits() const { return {width_ / pixelsPerUnit, height_ / pixelsPerUnit}; }

    // A texture of the picture for drawing at about pixelW x pixelH; null if it cannot be made.
    SDL_Texture* texture(SDL_Renderer* renderer, int pixelW, int pixelH);
    // Frees every texture made so far; the owner calls this before its SDL_Renderer goes away.
    void releaseTextures();
    // The pixel size texture() makes for a request (an SVG's power-of-two bucket; a PNG's own size).
    std::pair<int, int> textureSize(int pixelW, int pixelH) const;

    Log* log = nullptr;  // where a picture that cannot be made is reported (once)

private:
    std::string path_, file_;
    bool svg_;
    float width_, height_;
    SDL_Renderer* owner_ = nullptr;
    std::map<std::pair<int, int>, SDL_Texture*> textures_;
    bool reported_ = false;
};

}  // namespace engine
