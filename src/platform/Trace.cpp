/*
 * Writes one JSON object per line, flushed at once so that a crash keeps the earlier events.
 */
#include "platform/Trace.h"

namespace engine {

bool Trace::open(const std::string& path) {
    out_.open(path, std::ios::out | std::ios::trunc);
    return out_.is_open();
}

void Trace::event(const std::string& kind, nlohmann::json fields) {
    if (!out_.is_open()) return;
    nlohmann::json line = nlohmann::json::object();
    line["t"] = time_;
    line["event"] = kind;
    // Copied last, so a field named t or event replaces the value above.
    if (fields.is_object())
        for (auto& [k, v] : fields.items()) line[k] = v;
    out_ << line.dump() << '\n';
    out_.flush();
}

}  // namespace engine
