/*
 * Sends each line to standard error and, when there is a Trace, records it there as an event.
 */
#include "platform/Log.h"

#include <cstdio>
#include "platform/Trace.h"

namespace engine {

void Log::dev(std::string_view line) {
    if (!enabled) return;
    // A string_view need not end in a null, so its length is passed too.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (trace_) trace_->event("log", {{"line", std::string(line)}});
}

void Log::error(std::string_view line) {
    std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
    if (trace_) trace_->event("error", {{"line", std::string(line)}});
}

}  // namespace engine
