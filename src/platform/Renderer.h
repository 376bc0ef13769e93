#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Vec2.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class Camera;
class Engine;
class Input;
class RendererComponent;
class RenderTarget;
class Sprite;
class StillLayers;

// Draws the scene through SDL2's renderer onto the 720 x 1280 portrait logical screen: in a
// window scaled to fit, or headless onto an offscreen picture made on first use.
class Renderer {
public:
    static constexpr int kWidth = 720, kHeight = 1280;  // the portrait logical resolution
    Renderer(Engine& engine, bool window);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool pumpEvents(Input& input);  // window and pointer events; false once the window is closed
    void updateVisibility();        // every frame: drives the seen-by-no-camera calls
    void render();                  // draws and presents a frame (window only)
    // Draws a frame and writes it at logical size, or `scale` times it (enlarged from the logical picture).
    bool screenshot(const std::string& pngPath, int scale = 1);

    bool windowed() const { return window_ != nullptr; }

    // A colour laid over the camera's clear colour at its alpha (with SpriteRenderer::wash on the
    // background, a full-screen tint that costs nothing a frame).
    Color clearWash = Color::clear();
    SDL_Renderer* sdl();  // null only if SDL could not make one (reported)

    // A picture by resource path (".png" or ".svg"), loaded once and shared; null if missing.
    std::shared_ptr<Sprite> sprite(const std::string& resourcePath);

    // The first enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    Camera* mainCamera() const;
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<RendererComponent*>& renderers() const { return renderers_; }
    // The pictures of the still runs (walls, backdrop); null before the first frame.
    const StillLayers* stillLayers() const { return still_.get(); }

private:
    friend class Camera;
    friend class RendererComponent;
    void addCamera(Camera& c) { cameras_.push_back(&c); }
    void removeCamera(Camera& c);
    void addRenderer(RendererComponent& r);
    void removeRenderer(RendererComponent& r);
    void drawFrame();  // onto sdl_, which is there

    struct SdlDeleter {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
        void operator()(SDL_Surface* s) const;
    };

    Engine& engine_;
    bool videoStarted_ = false;
    bool paused_ = false;
    bool failed_ = false;  // the offscreen target could not be made (reported once)
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<SDL_Surface, SdlDeleter> offscreen_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> sdl_;
    std::unique_ptr<RenderTarget> target_;  // draws onto sdl_, made with the first frame
    std::unique_ptr<StillLayers> still_;    // the walls and the backdrop, kept as pictures
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::vector<Camera*> cameras_;
    std::vector<RendererComponent*> renderers_;
    std::vector<RendererComponent*> drawList_;
    std::vector<Rect> views_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
