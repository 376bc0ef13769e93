#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Faults.h"

namespace adservice {

struct AdServiceOptions {
    std::string host = "127.0.0.1";  // this machine only: localhost, 127.0.0.0/8 or ::1
    int port = 0;                    // 0: a free port
    std::filesystem::path dataDir;   // plan.json, campaigns.json and the creatives/ folder
    std::filesystem::path certDir;   // where the authority's certificate is written for the clients
    Faults faults;
    std::optional<nlohmann::json> demo;  // replaces the plan's "demo" object
    bool control = false;                // offer /control, through which a test changes the faults
};

// One request as the service read it, its query values decoded.
struct ReceivedRequest {
    std::string path;
    std::multimap<std::string, std::string> query;
};

// The game's demo ad service over HTTPS: the placement plan at /get_app_cliente, the campaigns at
// /get_campanas_cliente and the creatives at /creatives/NAME, all from the data folder, with the
// faults it is told to show. It runs on a thread of its own from start() until stop().
class AdService {
public:
    AdService();
    ~AdService();  // stops
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // Reads the documents, makes the certificates, writes the authority's into the cert folder,
    // binds and starts serving; false with `error` set when any of that fails.
    bool start(const AdServiceOptions& options, std::string& error);
    void stop();  // answers in flight end; a delayed one is cut short

    int port() const;
    std::string url() const;  // "https://127.0.0.1:PORT"
    const std::filesystem::path& caFile() const;

    void setFaults(const Faults& faults);
    Faults faults() const;
    void setDemo(std::optional<nlohmann::json> demo);
    std::vector<ReceivedRequest> requests() const;  // the last ones received, oldest first

    // The data folder that ships with the game's assets.
    static std::filesystem::path shippedDataDir(const std::filesystem::path& assetsDir) { return assetsDir / "ads"; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace adservice
