/*
 * Starts the service with its data and certificate folders set. The caller owns the result; a
 * failed start destroys the service and returns null.
 */
#include "app/DemoAdService.h"

namespace app {

std::unique_ptr<adservice::AdService> startDemoAdService(const std::filesystem::path& assetsDir,
                                                         const std::filesystem::path& dataDir, std::string& error) {
    adservice::AdServiceOptions options;
    options.dataDir = adservice::AdService::shippedDataDir(assetsDir);
    options.certDir = dataDir / "adservice";
    auto service = std::make_unique<adservice::AdService>();
    if (!service->start(options, error)) return nullptr;
    return service;
}

}  // namespace app
