#pragma once
#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

// Marks an object that groups a level's enemies; it has no behaviour of its own.
class EnemyManager : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& r);
};
