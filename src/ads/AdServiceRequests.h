#pragma once
#include <string>
#include <vector>

namespace ads {

// The paths and queries of the two requests the game sends the ad service. Every value is
// percent-encoded, so a version, a country or a category with spaces, "&" or "=" in it arrives
// as written and cannot add parameters of its own.

// "/get_app_cliente?id=<idApp>&version=<versionApp>&user=admin"
std::string planRequestPath(int idApp, const std::string& versionApp);

// "/get_campanas_cliente?pais=..&idioma=..[&categorias[]=..]..&plataforma=Android&user=admin&id=..&version=.."
std::string campaignsRequestPath(const std::string& pais, const std::string& idioma,
                                 const std::vector<std::string>& categories, int idApp, const std::string& version);

// The service's address with a path of the above: "https://host:port" + path, a base path kept and
// a trailing "/" of it dropped.
std::string adServiceUrl(const std::string& service, const std::string& pathAndQuery);

}  // namespace ads
