#pragma once
#include <string>

namespace engine {

class Engine;

// Device services (placeholder: filled in by the device work).
class Device {
public:
    explicit Device(Engine& engine);
    ~Device();
private:
    Engine& engine_;
};

}  // namespace engine
