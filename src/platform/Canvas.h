#pragma once
#include "platform/Component.h"
#include "platform/Vec2.h"

namespace engine {

class ComponentRegistry;
class UISystem;

// The root of a screen-space overlay: its rectangle is the whole logical screen, and the UI
// objects below it are drawn over the world, canvases in ascending sortingOrder.
class Canvas : public Component {
public:
    static constexpr Vec2 referenceResolution{720.f, 1280.f};
    int sortingOrder = 0;

    static Rect screen() { return {0.f, 0.f, referenceResolution.x, referenceResolution.y}; }
    static void registerType(ComponentRegistry& r);

    // Known to the UI from its first Awake, so drawing the UI need not look through every object.
    void Awake() override;
    ~Canvas() override;

private:
    UISystem* ui_ = nullptr;
};

}  // namespace engine
