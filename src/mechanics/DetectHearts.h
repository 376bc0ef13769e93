#pragma once
#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

// Shows `obj` while hearts are missing, until setClose hides it for the rest of the scene.
class DetectHearts : public engine::Component {
public:
    engine::GameObject* obj = nullptr;
    bool setclose = false;

    void setClose() { setclose = true; }

    void Start() override;
    void Update() override;

    static void Register(engine::ComponentRegistry& r);

private:
    void refresh();
};
