#pragma once
#include <fstream>
#include <string>
#include <nlohmann/json.hpp>

namespace engine {

// JSON lines of notable events (scene loads, sounds, log lines...), written as they happen
// when the runner asks for a trace; otherwise every call is a no-op.
class Trace {
public:
    bool open(const std::string& path);
    bool enabled() const { return out_.is_open(); }
    // Writes {"t": gameTime, "event": kind, ...fields}.
    void event(const std::string& kind, nlohmann::json fields = nlohmann::json::object());
    void setTime(double t) { time_ = t; }

private:
    std::ofstream out_;
    double time_ = 0.0;
};

}  // namespace engine
