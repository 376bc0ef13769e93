#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class Log;

struct WebResponse {
    bool ok = false;    // transfer done and status 2xx
    long status = 0;    // the HTTP status, 0 when no answer came
    std::string body;
    std::string error;  // why it is not ok; empty when ok
};

// Whether a request at `from` may follow a redirect to `to`: both http or https, and once on
// https it stays there, so a secure request never continues in the clear.
bool redirectAllowed(const std::string& from, const std::string& to);

// HTTP GET over libcurl on one worker thread. Results wait until deliver(), which the engine calls
// once per frame on the main thread, so callbacks always run there, in the order requests finished.
class WebClient {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const WebResponse&)>;

    explicit WebClient(Log& log);
    ~WebClient();  // aborts transfers in flight; their callbacks never run
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // A reply body (as decoded, after any compression) longer than this fails the request.
    static constexpr std::size_t kDefaultMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;

    // Only http and https; anything else fails at once (delivered like any other result).
    // TLS is always verified. Redirects are followed up to kMaxRedirects times, never from https
    // to anything but https (see redirectAllowed).
    RequestId get(std::string url, double timeoutSeconds, Callback done, std::size_t maxBytes = kDefaultMaxBytes);
    void cancel(RequestId id);  // the callback will not run
    void deliver();             // every frame: results of finished requests, on the main thread

private:
    struct Job {
        RequestId id;
        std::string url;
        long timeoutMs;
        std::size_t maxBytes;
    };

    void run();
    WebResponse transfer(const Job& job);
    void finish(RequestId id, WebResponse response);

    Log& log_;
    RequestId nextId_ = 1;
    std::map<RequestId, Callback> callbacks_;  // main thread only

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::pair<RequestId, WebResponse>> done_;
    bool stopping_ = false;
    std::atomic<bool> abortAll_{false};
    std::atomic<RequestId> abortOne_{0};
    std::thread worker_;  // started with the first request
};

}  // namespace engine
