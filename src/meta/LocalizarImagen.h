#pragma once
#include <string>

#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

// The picture of the image on its object in the device's language: Spanish devices see imEsp,
// every other language imIng. Chosen when the image is made.
class LocalizarImagen : public engine::Component {
public:
    std::string imIng;  // resource paths
    std::string imEsp;

    void Awake() override;

    static void Register(engine::ComponentRegistry& r);
};
