/*
 * Puts the game on the screen through SDL, or into a memory surface when there is no window, and
 * turns SDL's events into input, focus and pause calls. A frame starts in render() or
 * screenshot(): both get the SDL renderer from sdl() first, because drawFrame() uses it without a
 * check. drawFrame() picks the main camera, sorts the renderers in its view, sends stretches of
 * unmoving ones through the still layers and the others straight to the render target, then draws
 * the UI on top. Pictures are cached by resource path and shared, and their textures must be
 * released before the SDL renderer is destroyed.
 */
#include "platform/Renderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <span>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/AnimatorSprites.h"
#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/PngSize.h"
#include "platform/PolygonRenderer.h"
#include "platform/RenderTarget.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "platform/StillLayers.h"
#include "platform/TrailRenderer.h"
#include "platform/UISystem.h"

namespace engine {

namespace {
constexpr int kWindowWidth = 405, kWindowHeight = 720;  // the portrait screen at a desktop-friendly size

// An SVG's natural size from its root's width and height in pixels, read from the text: rasterising
// the whole picture only to learn its size costs as much as drawing it (tens of milliseconds for a
// full-screen one). Nothing when the root does not give both as plain pixel numbers.
std::optional<Vec2> svgNaturalSize(const std::filesystem::path& file) {
    // At most the first 4096 bytes are read. A shorter file is trimmed to what came in, and one
    // that cannot be opened leaves an empty string, so the search below finds no tag and nothing
    // is returned.
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t open = head.find("<svg");
    // The closing bracket has to lie within those bytes too; a root tag that runs past them counts
    // as not found.
    std::size_t close = open == std::string::npos ? std::string::npos : head.find('>', open);
    if (close == std::string::npos) return std::nullopt;
    std::string tag = head.substr(open, close - open);
    auto attribute = [&](const char* name) -> std::optional<float> {
        // The leading space keeps "width" from matching the end of "stroke-width". An attribute
        // after a line break or in single quotes is not matched either, and the caller then falls
        // back to loading the picture.
        std::string key = std::string(" ") + name + "=\"";
        std::size_t at = tag.find(key);
        if (at == std::string::npos) return std::nullopt;
        std::size_t from = at + key.size(), to = tag.find('"', from);
        if (to == std::string::npos) return std::nullopt;
        std::string value = tag.substr(from, to - from);
        // "120px" becomes "120". Other units stay in place and are refused below: "100%" parses as
        // 100 but leaves "%" at the end pointer.
        if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
        char* end = nullptr;
        float v = std::strtof(value.c_str(), &end);
        // Written as !(v > 0) so that NaN is refused along with zero and negative sizes; infinity
        // needs the separate test.
        if (value.empty() || *end != '\0' || !(v > 0.f) || !std::isfinite(v)) return std::nullopt;
        return v;
    };
    auto w = attribute("width"), h = attribute("height");
    if (!w || !h) return std::nullopt;
    return Vec2{*w, *h};
}
}  // namespace

// One deleter type serves the owning pointers of all three SDL kinds; the overload is chosen by
// the pointer's type.
void Renderer::SdlDeleter::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void Renderer::SdlDeleter::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void Renderer::SdlDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

// A failure on the way to a window is logged and not fatal: sdl_ stays null, so the first call of
// sdl() makes the offscreen renderer instead.
Renderer::Renderer(Engine& engine, bool window) : engine_(engine) {
    if (!window) return;  // headless: no video subsystem, the offscreen target is made on first use
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine_.log().error(std::string("cannot start SDL video, drawing offscreen: ") + SDL_GetError());
        return;
    }
    // Noted only once the subsystem has started, so the destructor quits it exactly when this
    // object started it, even if the window then failed to open.
    videoStarted_ = true;
    window_.reset(SDL_CreateWindow("Brasquel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                   kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        engine_.log().error(std::string("cannot open the window, drawing offscreen: ") + SDL_GetError());
        return;
    }
    sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Without an accelerated renderer the window is still kept, drawn by the software one and
    // without the request for vsync.
    if (!sdl_) sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!sdl_) {
        engine_.log().error(std::string("cannot make a renderer for the window: ") + SDL_GetError());
        // window_ is what render() and screenshot() test to tell the two modes apart, so it must
        // not stay set while drawing goes offscreen.
        window_.reset();
        return;
    }
    // From here on drawing uses kWidth x kHeight coordinates whatever the window's real size; SDL
    // scales the result to fit and converts mouse positions back.
    SDL_RenderSetLogicalSize(sdl_.get(), kWidth, kHeight);
}

Renderer::~Renderer() {
    // Textures belong to the SDL renderer and must go first, even from sprites still shared elsewhere.
    for (auto& [path, s] : sprites_)
        if (s) s->releaseTextures();
    sprites_.clear();
    still_.reset();
    target_.reset();
    // target_ destroys its baked textures itself, so it has to be gone by now. The renderer in
    // turn goes before what it draws on: the offscreen surface or the window.
    sdl_.reset();
    offscreen_.reset();
    window_.reset();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Gives the window's renderer if there is one, else makes the offscreen one on first use. failed_
// remembers a failure, so later frames get null at once instead of trying and logging again.
SDL_Renderer* Renderer::sdl() {
    if (sdl_ || failed_) return sdl_.get();
    offscreen_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (offscreen_) sdl_.reset(SDL_CreateSoftwareRenderer(offscreen_.get()));
    if (!sdl_) {
        failed_ = true;
        engine_.log().error(std::string("cannot make the offscreen renderer: ") + SDL_GetError());
    }
    return sdl_.get();
}

// ---- pictures ----

std::shared_ptr<Sprite> Renderer::sprite(const std::string& resourcePath) {
    // A hit may hold null: a picture that was missing or unreadable stays so for the life of the
    // cache.
    if (auto it = sprites_.find(resourcePath); it != sprites_.end()) return it->second;
    std::shared_ptr<Sprite> result;
    auto file = engine_.resources().find(resourcePath, {".png", ".svg"});
    if (!file) {
        engine_.resources().reportMissing(resourcePath, "sprite");
    } else {
        std::string ext = file->extension().string();
        // Lower-cased so that ".PNG" is treated as ".png". The unsigned char parameter matters,
        // since std::tolower must not be given a negative value.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
        // The natural size from the file's head (an SVG's width and height or its view box, a PNG's
        // header); the pixels are decoded when the picture is first drawn. Else loading once gives it.
        std::optional<Vec2> svgSize = ext == ".svg" ? svgNaturalSize(*file) : std::nullopt;
        std::optional<std::pair<int, int>> png = ext == ".png" ? pngSize(*file) : std::nullopt;
        if (svgSize) {
            result = std::make_shared<Sprite>(resourcePath, file->string(), true, svgSize->x, svgSize->y);
            result->log = &engine_.log();
        } else if (png) {
            result = std::make_shared<Sprite>(resourcePath, file->string(), false, static_cast<float>(png->first),
                                              static_cast<float>(png->second));
            result->log = &engine_.log();
        } else if (SDL_Surface* probe = IMG_Load(file->string().c_str())) {
            // Reached when the head did not give a size. The whole picture is loaded just for its
            // width and height, and the surface is freed again.
            result = std::make_shared<Sprite>(resourcePath, file->string(), ext == ".svg", static_cast<float>(probe->w),
                                              static_cast<float>(probe->h));
            result->log = &engine_.log();
            SDL_FreeSurface(probe);
        } else {
            engine_.log().error("cannot read picture \"" + file->string() + "\": " + IMG_GetError());
        }
    }
    sprites_[resourcePath] = result;  // a missing one is not looked for again
    return result;
}

// ---- cameras and renderers ----

void Renderer::removeCamera(Camera& c) { std::erase(cameras_, &c); }

void Renderer::addRenderer(RendererComponent& r) {
    // A rising number that settles the draw order between renderers on the same object with equal
    // sortingOrder.
    r.order_ = nextOrder_++;
    renderers_.push_back(&r);
}

void Renderer::removeRenderer(RendererComponent& r) {
    // Both lists hold plain pointers that they do not own, so a renderer has to leave both before
    // it is destroyed.
    std::erase(renderers_, &r);
    std::erase(drawList_, &r);
}

// The first active camera tagged "MainCamera" wins, even when an untagged one comes earlier in the
// list; without a tagged one the first active camera is used. Null when none is active.
Camera* Renderer::mainCamera() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (!c->isActiveAndEnabled() || c->gameObject().destroyed()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

// Compares what the cameras see now with the visible_ flag from the last call, and tells the
// object's components only when it changed.
void Renderer::updateVisibility() {
    views_.clear();
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled() && !c->gameObject().destroyed()) views_.push_back(c->viewRect());

    // Calls below may add renderers; those get their first check next frame.
    std::size_t n = renderers_.size();
    // The second bound is for callbacks that remove renderers: the list may then be shorter than
    // n. Indexing is used because a change to the vector would invalidate iterators.
    for (std::size_t i = 0; i < n && i < renderers_.size(); ++i) {
        RendererComponent* r = renderers_[i];
        GameObject& o = r->gameObject();
        if (o.destroyed()) continue;
        // A disabled renderer stays at false, so switching one off while it is in view reports it
        // as invisible once.
        bool seen = false;
        if (r->isActiveAndEnabled()) {
            Rect b = r->bounds();
            seen = std::any_of(views_.begin(), views_.end(), [&](const Rect& v) { return v.overlaps(b); });
        }
        if (seen == r->visible_) continue;
        // Stored before the callbacks run; r is not touched after this line, so a callback may
        // remove it.
        r->visible_ = seen;
        for (Component* c : o.GetComponents<Component>()) {
            if (seen) c->OnBecameVisible();
            else c->OnBecameInvisible();
        }
    }
}

// ---- drawing ----

void Renderer::drawFrame() {
    if (!target_) target_ = std::make_unique<RenderTarget>(sdl_.get());
    if (!still_) still_ = std::make_unique<StillLayers>(sdl_.get(), &engine_.log());
    Camera* camera = mainCamera();
    Color clear = camera ? camera->backgroundColor : Color::black();
    // The wash is mixed into the clear colour instead of being drawn over it. With alpha 0.5, a
    // background channel of 0.2 under a wash of 1.0 gives 0.2 * 0.5 + 1.0 * 0.5 = 0.6. The
    // background's own alpha is kept.
    float a = std::clamp(clearWash.a, 0.f, 1.f);
    auto mix = [a](float under, float over) { return under * (1.f - a) + over * a; };
    Color washed{mix(clear.r, clearWash.r), mix(clear.g, clearWash.g), mix(clear.b, clearWash.b), clear.a};
    if (!camera) {
        target_->clear(washed);
    } else {
        Rect view = camera->viewRect();
        // Refilled for each frame with the active renderers whose bounds overlap the view.
        drawList_.clear();
        for (RendererComponent* r : renderers_)
            if (!r->gameObject().destroyed() && r->isActiveAndEnabled() && view.overlaps(r->bounds()))
                drawList_.push_back(r);
        // Lower sortingOrder is drawn first and so lies underneath. The object id and then order_
        // break ties: std::sort is not stable, and without them equal entries could swap places
        // between frames and flicker.
        std::sort(drawList_.begin(), drawList_.end(), [](RendererComponent* a, RendererComponent* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            if (a->gameObject().id() != b->gameObject().id()) return a->gameObject().id() < b->gameObject().id();
            return a->order_ < b->order_;
        });
        RenderStates world = RenderStates::through(*camera);
        // The longest stretch of unmoving renderers starting at i, empty when the one at i moves.
        // For still, still, moving, still it gives 2 from index 0, none from 2 and 1 from 3. The
        // span points into drawList_, so the list must not change while a run is in use.
        auto runFrom = [&](std::size_t i) {
            std::size_t end = i;
            while (end < drawList_.size() && drawList_[end]->staysPut()) ++end;
            return std::span(drawList_).subspan(i, end - i);
        };
        // A picture of the background and the walls that covers the screen needs no clear under it.
        if (!still_->covers(runFrom(0), world)) target_->clear(washed);
        // Runs are drawn at their place in the sorted list, not gathered together, so a moving
        // object between two still ones keeps its depth. Either branch moves i forward, by the
        // run's length or by one.
        for (std::size_t i = 0; i < drawList_.size();) {
            if (auto run = runFrom(i); !run.empty()) {
                still_->draw(*target_, run, world);
                i += run.size();
            } else {
                drawList_[i++]->draw(*target_, world);
            }
        }
        drawList_.clear();
    }
    still_->endFrame();
    // Drawn after the world, so the UI covers it, and drawn even when there is no camera.
    engine_.ui().draw(sdl_.get());
}

void Renderer::render() {
    SDL_Renderer* target = sdl();
    if (!target) return;
    drawFrame();
    // Offscreen there is nothing to present: the pixels are already in the surface.
    if (window_) SDL_RenderPresent(target);
}

// Draws a new frame rather than copying the last one, reads it back at logical size, enlarges it
// if asked and saves it as PNG. Each failure is logged and returns false.
bool Renderer::screenshot(const std::string& pngPath, int scale) {
    SDL_Renderer* target = sdl();
    if (!target) {
        engine_.log().error("cannot take a screenshot: no renderer");
        return false;
    }
    std::unique_ptr<SDL_Surface, SdlDeleter> picture(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!picture) {
        engine_.log().error(std::string("cannot take a screenshot: ") + SDL_GetError());
        return false;
    }
    bool read = false;
    if (window_) {
        // Drawn again into a logical-size target, so the picture does not depend on the window size.
        SDL_Texture* frame = SDL_RenderTargetSupported(target)
                                 ? SDL_CreateTexture(target, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight)
                                 : nullptr;
        // If the renderer cannot draw into textures, or this one cannot be made or set, read stays
        // false and the error below is reported. Pictures baked during the draw put the previous
        // target back themselves, so the frame goes on landing here.
        if (frame && SDL_SetRenderTarget(target, frame) == 0) {
            drawFrame();
            read = SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) == 0;
            // Drawing has to return to the window before the texture is destroyed, or the next
            // frame would have no proper target.
            SDL_SetRenderTarget(target, nullptr);
        }
        if (frame) SDL_DestroyTexture(frame);
    } else {
        drawFrame();
        read = SDL_RenderReadPixels(target, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) == 0;
    }
    if (!read) {
        engine_.log().error(std::string("cannot read the frame back for a screenshot: ") + SDL_GetError());
        return false;
    }
    // A scale of 2 doubles both sides, giving four times the pixels; 1 or less keeps the logical
    // size.
    if (scale > 1) {
        std::unique_ptr<SDL_Surface, SdlDeleter> large(
            SDL_CreateRGBSurfaceWithFormat(0, kWidth * scale, kHeight * scale, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!large || SDL_BlitScaled(picture.get(), nullptr, large.get(), nullptr) != 0) {
            engine_.log().error(std::string("cannot enlarge the screenshot: ") + SDL_GetError());
            return false;
        }
        // The move frees the small surface through its deleter, and the save below takes the large
        // one.
        picture = std::move(large);
    }
    if (IMG_SavePNG(picture.get(), pngPath.c_str()) != 0) {
        engine_.log().error("cannot write screenshot \"" + pngPath + "\": " + IMG_GetError());
        return false;
    }
    return true;
}

// ---- window events ----

bool Renderer::pumpEvents(Input& input) {
    // Turns false on a quit event, but the loop still empties the queue, so input that arrived
    // with it is passed on.
    bool open = true;
    // Minimising and going to the background can both report the same change. Comparing with
    // paused_ lets through the first one alone, so the engine gets one call per real change.
    auto pause = [this](bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        engine_.SetPaused(paused);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            // With a logical size set, SDL already gives these in logical pixels; fingers arrive as the mouse.
            case SDL_MOUSEBUTTONDOWN:
                // A mouse's back button is the device's back key.
                if (e.button.button == SDL_BUTTON_X1) input.queueBack();
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.queuePress({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input.queueRelease({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                // Movement counts only while the left button is held, which makes it a drag.
                if (e.motion.state & SDL_BUTTON_LMASK)
                    input.queueMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
                break;
            case SDL_KEYDOWN:
                // Repeats are ignored, so holding the key down goes back once and not many times.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    input.queueBack();
                if (!e.key.repeat && e.key.keysym.sym == SDLK_SPACE) input.queueScreenshotKey();
                break;
            case SDL_APP_WILLENTERBACKGROUND: pause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: pause(false); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.SetFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: engine_.SetFocus(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: pause(true); break;
                    case SDL_WINDOWEVENT_RESTORED: pause(false); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
    return open;
}

// ---- authoring ----

template <> struct EnumNames<SpriteDrawMode> {
    static const std::vector<std::pair<std::string, SpriteDrawMode>>& list() {
        // Both spellings stand for the same value. The list is built on the first call and the
        // same one is returned afterwards.
        static const std::vector<std::pair<std::string, SpriteDrawMode>> names{{"simple", SpriteDrawMode::Simple},
                                                                              {"Simple", SpriteDrawMode::Simple}};
        return names;
    }
};

void registerRenderComponents(ComponentRegistry& r) {
    r.add<Camera>("Camera")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("backgroundColor", &Camera::backgroundColor);
    // The strings are the names the fields are known by in the registry, so renaming one changes
    // what authored data must say, while renaming the C++ member does not. sortingOrder is also
    // read through RendererComponent by the draw sort; its value type is spelled out here.
    r.add<SpriteRenderer>("SpriteRenderer")
        .field("spritePath", &SpriteRenderer::spritePath)
        .field("color", &SpriteRenderer::color)
        .field<int>("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .field("size", &SpriteRenderer::size)
        .field("drawMode", &SpriteRenderer::drawMode)
        .field("wash", &SpriteRenderer::wash);
    r.add<PolygonRenderer>("PolygonRenderer")
        .field("points", &PolygonRenderer::points)
        .field("color", &PolygonRenderer::color)
        .field("spritePath", &PolygonRenderer::spritePath)
        .field("textureScale", &PolygonRenderer::textureScale)
        .field<int>("sortingOrder", &PolygonRenderer::sortingOrder);
    // These two register their own fields, so changes to them belong in their own Register
    // functions.
    TrailRenderer::Register(r);
    AnimatorSprites::Register(r);
}

}  // namespace engine
