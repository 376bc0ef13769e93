/*
 * Builds the request paths and joins them to the service address by plain concatenation; the
 * encoding is done on each text value as it is added.
 */
#include "ads/AdServiceRequests.h"

#include "platform/WebClient.h"

namespace ads {

using engine::escapeQueryValue;

std::string planRequestPath(int idApp, const std::string& versionApp) {
    return "/get_app_cliente?id=" + std::to_string(idApp) + "&version=" + escapeQueryValue(versionApp) +
           "&user=admin";
}

std::string campaignsRequestPath(const std::string& pais, const std::string& idioma,
                                 const std::vector<std::string>& categories, int idApp, const std::string& version) {
    std::string path = "/get_campanas_cliente?pais=" + escapeQueryValue(pais) + "&idioma=" + escapeQueryValue(idioma);
    // One parameter per category, in list order: {"x", "y"} adds "&categorias[]=x&categorias[]=y",
    // and an empty list adds nothing.
    for (const std::string& c : categories) path += "&categorias[]=" + escapeQueryValue(c);
    path += "&plataforma=Android&user=admin&id=" + std::to_string(idApp) + "&version=" + escapeQueryValue(version);
    return path;
}

std::string adServiceUrl(const std::string& service, const std::string& pathAndQuery) {
    std::string base = service;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + pathAndQuery;
}

}  // namespace ads
