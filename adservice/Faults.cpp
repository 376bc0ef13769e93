/*
 * Converts fault settings between JSON and Faults, and decides which paths they touch. One table
 * of kinds and names serves both directions. faultsFromJson() starts from the defaults and stops
 * at the first wrong value, so a caller gets a complete, checked setting or none. The command line
 * and the /control handler both use it and so share the same limits.
 */
#include "Faults.h"

#include <algorithm>
#include <cmath>

namespace adservice {

namespace {

// A new kind needs a row here: without one it cannot be asked for by name and is reported as
// "none".
constexpr std::pair<Faults::Kind, const char*> kKinds[] = {
    {Faults::Kind::None, "none"},         {Faults::Kind::Status, "status"},
    {Faults::Kind::Empty, "empty"},       {Faults::Kind::Garbage, "garbage"},
    {Faults::Kind::Truncated, "truncated"}, {Faults::Kind::Huge, "huge"},
    {Faults::Kind::Drop, "drop"},         {Faults::Kind::WrongCertificate, "wrong-certificate"},
    {Faults::Kind::Redirect, "redirect"},
};

}  // namespace

// /control is exempt even when listed, so the faults can still be changed. Paths are compared
// whole: "/creatives" does not cover "/creatives/a.svg".
bool Faults::applies(const std::string& path) const {
    if (path == "/control") return false;
    return paths.empty() || std::find(paths.begin(), paths.end(), path) != paths.end();
}

const char* kindName(Faults::Kind kind) {
    for (auto& [k, name] : kKinds)
        if (k == kind) return name;
    return "none";
}

std::optional<Faults::Kind> kindNamed(const std::string& name) {
    for (auto& [k, n] : kKinds)
        if (name == n) return k;
    return std::nullopt;
}

std::optional<Faults> faultsFromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "the control document is not an object";
        return std::nullopt;
    }
    Faults f;
    if (auto it = j.find("fault"); it != j.end()) {
        auto kind = it->is_string() ? kindNamed(it->get<std::string>()) : std::nullopt;
        if (!kind) {
            error = "\"fault\" is none, status, empty, garbage, truncated, huge, drop, wrong-certificate or redirect";
            return std::nullopt;
        }
        f.kind = *kind;
    }
    if (auto it = j.find("delay"); it != j.end()) {
        // Anything but a number becomes -1 and fails the range check. NaN compares false with both
        // limits, so it needs the isfinite test.
        double d = it->is_number() ? it->get<double>() : -1.0;
        if (!std::isfinite(d) || d < 0.0 || d > 600.0) {
            error = "\"delay\" is 0 to 600 seconds";
            return std::nullopt;
        }
        f.delaySeconds = d;
    }
    if (auto it = j.find("status"); it != j.end()) {
        // Only a JSON integer counts: 503 is taken, while 503.0 and "503" become 0 and are
        // refused.
        int s = it->is_number_integer() ? it->get<int>() : 0;
        if (s < 400 || s > 599) {
            error = "\"status\" is an HTTP error status, 400 to 599";
            return std::nullopt;
        }
        f.status = s;
    }
    if (auto it = j.find("location"); it != j.end()) {
        if (!it->is_string()) {
            error = "\"location\" is an address";
            return std::nullopt;
        }
        f.location = it->get<std::string>();
    }
    // Checked once both keys have been read, so their order in the document does not matter.
    if (f.kind == Faults::Kind::Redirect && f.location.empty()) {
        error = "the redirect fault needs a \"location\"";
        return std::nullopt;
    }
    if (auto it = j.find("paths"); it != j.end()) {
        if (!it->is_array()) {
            error = "\"paths\" is an array of paths";
            return std::nullopt;
        }
        // An empty array has the same effect as no "paths" key: applies() then accepts every path
        // but /control.
        for (auto& p : *it) {
            if (!p.is_string()) {
                error = "\"paths\" is an array of paths";
                return std::nullopt;
            }
            f.paths.push_back(p.get<std::string>());
        }
    }
    return f;
}

// Uses the key names that faultsFromJson() reads, so a reported setting can be edited and posted
// back.
nlohmann::json faultsToJson(const Faults& f) {
    return {{"fault", kindName(f.kind)}, {"delay", f.delaySeconds}, {"status", f.status}, {"location", f.location},
            {"paths", f.paths}};
}

}  // namespace adservice
