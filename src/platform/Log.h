#pragma once
#include <string>
#include <string_view>

namespace engine {

class Trace;

// The developer log: diagnostics lines to standard error (and the trace).
// `enabled` is the app-wide switch the game data store turns off; errors always print.
class Log {
public:
    explicit Log(Trace* trace = nullptr) : trace_(trace) {}
    bool enabled = true;

    void dev(std::string_view line);    // a developer diagnostic, silenced by `enabled`
    void error(std::string_view line);  // a fault worth a line even when the log is off

private:
    Trace* trace_;
};

}  // namespace engine
