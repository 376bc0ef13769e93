#include "platform/Audio.h"
#include "platform/ComponentRegistry.h"
namespace engine {
Audio::Audio(Engine& e, bool) : engine_(e) {}
Audio::~Audio() = default;
void Audio::update() {}
void registerAudioComponents(ComponentRegistry&) {}
}  // namespace engine
