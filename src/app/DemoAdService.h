#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "adservice/AdService.h"

namespace app {

// The demo ad service run inside the game on 127.0.0.1, on a free port, from the assets' ads/
// folder, its certificate authority written under the data folder; none and `error` set when it
// cannot start.
std::unique_ptr<adservice::AdService> startDemoAdService(const std::filesystem::path& assetsDir,
                                                         const std::filesystem::path& dataDir, std::string& error);

}  // namespace app
