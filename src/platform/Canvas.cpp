// Hand-written: the screen-space canvas root is our own.
#include "platform/Canvas.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/UISystem.h"

namespace engine {

void Canvas::Awake() {
    if (ui_) return;
    ui_ = &engine().ui();
    ui_->addCanvas(*this);
}

Canvas::~Canvas() {
    if (ui_) ui_->removeCanvas(*this);
}

void Canvas::registerType(ComponentRegistry& r) {
    r.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
