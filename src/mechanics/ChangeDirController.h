#pragma once
#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

// Marks a direction-change object in a level; the hero recognises those by their tag "ChangeDir",
// so this carries nothing.
class ChangeDirController : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& r);
};
