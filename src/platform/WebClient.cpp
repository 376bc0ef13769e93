#include "platform/WebClient.h"
namespace engine {
WebClient::WebClient(Log& l) : log_(l) {}
WebClient::~WebClient() = default;
void WebClient::deliver() {}
}  // namespace engine
