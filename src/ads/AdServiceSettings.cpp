/*
 * Checks an ad service address in steps and returns the message of the first rule it breaks; later
 * steps rely on the scheme found by the first.
 */
#include "ads/AdServiceSettings.h"

#include "platform/WebClient.h"

namespace ads {

std::string checkAdServiceUrl(const std::string& url) {
    std::string lower = url;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    bool https = lower.rfind("https://", 0) == 0;
    bool http = lower.rfind("http://", 0) == 0;
    if (!https && !http) return "the ad service's address must begin with https:// (or http:// on this machine)";
    // The cast keeps bytes above 0x7f, negative where char is signed, from counting as control
    // characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "the ad service's address holds a space or a control character";
    // The scheme test above guarantees that "://" is found.
    std::size_t hostStart = lower.find("://") + 3;
    std::size_t hostEnd = lower.find_first_of("/?#", hostStart);
    if (lower.substr(hostStart, hostEnd - hostStart).find('@') != std::string::npos)
        return "the ad service's address holds a user name or password";
    if (lower.find_first_of("?#", hostStart) != std::string::npos)
        return "the ad service's address has a query or fragment; the game writes its own";
    if (engine::urlHost(url).empty()) return "the ad service's address has no host";
    if (http && !engine::isLoopbackUrl(url))
        return "plain http is only for this machine (localhost, 127.0.0.1, [::1]); use https";
    return "";
}

}  // namespace ads
