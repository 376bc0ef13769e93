#pragma once

namespace engine {

class Log;

// HTTP GET over libcurl (placeholder: filled in by the web work).
class WebClient {
public:
    explicit WebClient(Log& log);
    ~WebClient();
    void deliver();  // every frame: results of finished requests, on the main thread
private:
    Log& log_;
};

}  // namespace engine
