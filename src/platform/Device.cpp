#include "platform/Device.h"
namespace engine {
Device::Device(Engine& e) : engine_(e) {}
Device::~Device() = default;
}  // namespace engine
