#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace adservice {

// The misbehaviour the service is told to show, as a real ad service shows it now and then.
struct Faults {
    enum class Kind {
        None,              // answer as it should
        Status,            // answer with the HTTP status `status` and a short text
        Empty,             // 200 with an empty body
        Garbage,           // 200 with bytes that are no JSON
        Truncated,         // promise the whole document, send half of it, close
        Huge,              // 200 with a body of 64 MiB, streamed
        Drop,              // send the status line and headers, then close the connection
        WrongCertificate,  // present a certificate that the service's authority did not issue
        Redirect,          // answer 302 to `location`
    };
    Kind kind = Kind::None;
    double delaySeconds = 0.0;       // wait this long before answering (any kind), 0 to 600
    int status = 500;                // for Status: 400 to 599
    std::string location;            // for Redirect: where to
    std::vector<std::string> paths;  // the paths that misbehave; empty: every path but /control

    bool applies(const std::string& path) const;
};

const char* kindName(Faults::Kind kind);
std::optional<Faults::Kind> kindNamed(const std::string& name);

// The control document: {"fault": KIND, "delay": S, "status": CODE, "location": URL, "paths": [..]}, every key
// optional; none and `error` set when a value is wrong.
std::optional<Faults> faultsFromJson(const nlohmann::json& j, std::string& error);
nlohmann::json faultsToJson(const Faults& f);

}  // namespace adservice
