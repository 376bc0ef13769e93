// Hand-written: the screen-space canvas root is our own.
#include "platform/Canvas.h"

#include "platform/ComponentRegistry.h"

namespace engine {

void Canvas::registerType(ComponentRegistry& r) {
    r.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine
