#pragma once
#include <any>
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
    std::any prepared;  // what the request's `prepare` made of it, on the worker
};

// Whether a request at `from` may follow a redirect to `to`: both http or https, and once on
// https it stays there, so a secure request never continues in the clear.
bool redirectAllowed(const std::string& from, const std::string& to);

// The host of an http or https URL, lower-cased, as curl reads it ("[::1]" keeps its brackets);
// "" when the URL does not parse.
std::string urlHost(const std::string& url);
// Whether the URL names this machine: "localhost", an address of 127.0.0.0/8, or [::1].
bool isLoopbackUrl(const std::string& url);
// A value percent-encoded for a query: everything but letters, digits and "-._~" is escaped.
std::string escapeQueryValue(const std::string& value);

// One GET as the caller wants it made.
struct WebRequest {
    static constexpr std::size_t kDefaultMaxBytes = 4 * 1024 * 1024;
    std::string url;
    double timeoutSeconds = 30.0;         // the whole request, redirects included
    double connectTimeoutSeconds = 10.0;  // reaching the server, TLS handshake included
    std::size_t maxBytes = kDefaultMaxBytes;
    std::string caFile;                   // certificates to trust instead of the system's; empty: the system's
    bool sameHostRedirectsOnly = false;   // a redirect to another host (or port) fails the request
    // Run on the worker thread once the transfer has ended, ok or not, so that reading a reply
    // costs the frames nothing; its result arrives as WebResponse::prepared. It must touch nothing
    // that the main thread uses.
    std::function<std::any(const WebResponse&)> prepare;
};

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
    static constexpr std::size_t kDefaultMaxBytes = WebRequest::kDefaultMaxBytes;
    static constexpr int kMaxRedirects = 5;

    // Only http and https; anything else fails at once (delivered like any other result).
    // TLS is always verified. Redirects are followed up to kMaxRedirects times, never from https
    // to anything but https (see redirectAllowed).
    RequestId get(std::string url, double timeoutSeconds, Callback done, std::size_t maxBytes = kDefaultMaxBytes);
    RequestId get(WebRequest request, Callback done);
    void cancel(RequestId id);  // the callback will not run
    void deliver();             // every frame: results of finished requests, on the main thread
    // Requests whose callback is still to run (neither delivered nor cancelled); main thread only.
    std::size_t inFlight() const { return callbacks_.size(); }

private:
    struct Job {
        RequestId id;
        WebRequest request;
        long timeoutMs;
        long connectTimeoutMs;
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
