/*
 * Enters the component in the engine's renderer on the first Awake, and takes it out again on
 * destruction.
 */
#include "platform/RendererComponent.h"

#include "platform/Engine.h"
#include "platform/Renderer.h"

namespace engine {

void RendererComponent::Awake() {
    if (renderer_) return;
    renderer_ = &engine().renderer();
    renderer_->addRenderer(*this);
}

RendererComponent::~RendererComponent() {
    if (renderer_) renderer_->removeRenderer(*this);
}

}  // namespace engine
