#include "platform/UISystem.h"
#include "platform/ComponentRegistry.h"
namespace engine {
UISystem::UISystem(Engine& e) : engine_(e) {}
UISystem::~UISystem() = default;
void UISystem::processPointer(Input&) {}
void registerUIComponents(ComponentRegistry&) {}
}  // namespace engine
