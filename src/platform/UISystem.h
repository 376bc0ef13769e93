#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Vec2.h"

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Button;
class Canvas;
class Component;
class ComponentRegistry;
class Engine;
class GameObject;
class Input;
class ScrollRect;

// Where a UI object is: its laid-out rectangle before any scaling (`layout`), the scale and
// offset that the objects' own transforms add (screen = layout * scale + offset, each axis),
// and the rectangle that results on the screen.
struct UIPlacement {
    Rect layout;
    Vec2 scale{1.f, 1.f};
    Vec2 offset{};
    Rect screen;
};

// The screen-space canvases: lays out, draws and takes pointer presses for the UI objects
// under each Canvas. Layout uses each object's RectTransform against its parent's rectangle
// (an object without one fills its parent); the object's local scale and position (pixels,
// y up) then scale it about its pivot and move it, children included. UI ignores rotation.
class UISystem {
public:
    explicit UISystem(Engine& engine);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void processPointer(Input& input);  // before Update: button presses and scrolling
    void draw(SDL_Renderer* renderer);  // after the world, in logical pixels

    // Screen rectangle (logical pixels, top-left origin, y down) of an object under a canvas.
    std::optional<Rect> screenRect(const GameObject& object) const;
    std::optional<UIPlacement> placement(const GameObject& object) const;

    // The topmost drawn object with a pointer target (Image or Text with raycastTarget) at a point.
    GameObject* raycast(Vec2 screen) const;
    // Whether the pointer is over a pointer target, so game code can leave that press to the UI.
    bool pointerOverUI() const;
    bool pointerInside(const GameObject& object) const;
    Button* pressedButton() const { return pressed_; }

    // A TrueType face at a pixel size: fonts/<name> in the assets, else the system DejaVu face.
    // Null (reported once) if no face can be had.
    TTF_Font* font(const std::string& name, bool bold, int pixelSize);

    // Drops any hold the pointer has on a component that is going away.
    void forget(const Component& c);

    // One drawn UI object, in drawing order.
    struct Node {
        GameObject* object;
        UIPlacement place;
        std::optional<Rect> clip;
    };
    std::vector<Node> drawOrder() const;

    // Every canvas from its first Awake to its end (Canvas keeps itself here).
    void addCanvas(Canvas& c) { canvases_.push_back(&c); }
    void removeCanvas(Canvas& c);

private:
    std::vector<Canvas*> canvases_;
    void visit(GameObject& o, const UIPlacement& parent, std::optional<Rect> clip, bool root,
               std::vector<Node>& out) const;

    struct FontClose {
        void operator()(TTF_Font* f) const;
    };

    Engine& engine_;
    bool ttfReady_ = false;
    std::map<std::tuple<std::string, bool, int>, std::unique_ptr<TTF_Font, FontClose>> fonts_;
    Button* pressed_ = nullptr;
    ScrollRect* scroll_ = nullptr;
    bool dragging_ = false;
    Vec2 pressAt_{}, last_{};
};

}  // namespace engine
