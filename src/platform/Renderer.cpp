#include "platform/Renderer.h"
#include "platform/ComponentRegistry.h"
namespace engine {
Renderer::Renderer(Engine& e, bool) : engine_(e) {}
Renderer::~Renderer() = default;
bool Renderer::pumpEvents(Input&) { return true; }
void Renderer::updateVisibility() {}
void Renderer::render() {}
bool Renderer::screenshot(const std::string&) { return false; }
void registerRenderComponents(ComponentRegistry&) {}
}  // namespace engine
