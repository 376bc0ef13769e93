/*
 * Runs HTTP GETs one at a time on a single worker thread and hands the results back to the main
 * thread. get() queues a job and wakes the worker, run() takes jobs in order and passes each to
 * transfer(), and the response waits in done_ until deliver() calls its callback. The mutex guards
 * the job queue, the finished list and the stop flag; the two abort values are atomics because
 * curl's progress callback reads them in mid-transfer. The callback map has no lock, so get(),
 * cancel() and deliver() belong on the main thread.
 */
#include "platform/WebClient.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <arpa/inet.h>
#include <curl/curl.h>

#include "platform/Log.h"

namespace engine {

namespace {

std::once_flag curlStarted;

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

// "http" or "https" for a URL of either scheme, in any case; "" for anything else.
std::string webScheme(const std::string& url) {
    std::size_t colon = url.find("://");
    if (colon == std::string::npos || colon + 3 >= url.size()) return "";
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return scheme == "http" || scheme == "https" ? scheme : "";
}

struct Body {
    std::string bytes;
    std::size_t maxBytes;
    bool overflowed = false;
};

// curl hands over the reply already decoded, so the limit holds for what is kept in memory
// even when a small compressed reply inflates; returning less than given aborts the transfer.
std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body) {
    auto* b = static_cast<Body*>(body);
    std::size_t n = size * count;
    // The bytes held never exceed maxBytes, so the subtraction cannot wrap around. With a limit of
    // 10 and 8 held, a chunk of 3 is refused because only 2 more fit.
    if (n > b->maxBytes - b->bytes.size()) {
        b->overflowed = true;
        return 0;
    }
    b->bytes.append(data, n);
    return n;
}

struct AbortFlags {
    const std::atomic<bool>* all;
    const std::atomic<WebClient::RequestId>* one;
    WebClient::RequestId id;
};

// Called by curl throughout a transfer (at least about once a second even when idle); a
// non-zero return aborts it, which is how shutdown and cancel reach a blocked transfer.
int checkAbort(void* flags, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* f = static_cast<AbortFlags*>(flags);
    // Request ids start at 1, so the initial 0 in the single-request flag matches no transfer.
    return f->all->load() || f->one->load() == f->id ? 1 : 0;
}

// Milliseconds for curl, whose 0 means "no limit": the smallest real limit is 1 ms.
long limitMs(double seconds) {
    // Rounding up keeps a tiny limit from becoming 0: 0.0004 s is 0.4 ms and gives 1. Zero and
    // negative times also give 1, while infinity and NaN give the 1e9 cap, which fits a 32-bit
    // long.
    double ms = std::isfinite(seconds) ? seconds * 1000.0 : 1e9;
    return static_cast<long>(std::clamp(std::ceil(ms), 1.0, 1e9));
}

struct UrlCleanup {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Gives one part of a URL as curl's own parser reads it, so checks made here see the same host and
// port that the transfer will use. Any parse failure or absent part gives an empty string.
std::string urlPart(const std::string& url, CURLUPart part, unsigned flags = 0) {
    std::unique_ptr<CURLU, UrlCleanup> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return "";
    char* text = nullptr;
    if (curl_url_get(parsed.get(), part, &text, flags) != CURLUE_OK || !text) return "";
    std::string out = text;
    // curl allocated the text, so it must be released with curl_free once copied.
    curl_free(text);
    return out;
}

}  // namespace

std::string urlHost(const std::string& url) {
    if (webScheme(url).empty()) return "";
    std::string host = urlPart(url, CURLUPART_HOST);
    for (char& c : host)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return host;
}

bool isLoopbackUrl(const std::string& url) {
    std::string host = urlHost(url);
    if (host == "localhost" || host == "[::1]") return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

std::string escapeQueryValue(const std::string& value) {
    char* escaped = curl_easy_escape(nullptr, value.data(), static_cast<int>(value.size()));
    if (!escaped) return "";
    std::string out = escaped;
    curl_free(escaped);
    return out;
}

bool redirectAllowed(const std::string& from, const std::string& to) {
    std::string target = webScheme(to);
    if (target.empty()) return false;
    return webScheme(from) != "https" || target == "https";
}

WebClient::WebClient(Log& log) : log_(log) {}

WebClient::~WebClient() {
    {
        // The flag changes under the mutex so that the worker cannot test it, find it false and
        // then miss the wake-up before it starts waiting.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    abortAll_ = true;
    wake_.notify_all();
    // The join waits for a transfer to notice the abort and for a running `prepare` to return,
    // since the worker uses this object's members until then.
    if (worker_.joinable()) worker_.join();
}

WebClient::RequestId WebClient::get(std::string url, double timeoutSeconds, Callback done, std::size_t maxBytes) {
    WebRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    request.connectTimeoutSeconds = timeoutSeconds;
    request.maxBytes = maxBytes;
    return get(std::move(request), std::move(done));
}

WebClient::RequestId WebClient::get(WebRequest request, Callback done) {
    RequestId id = nextId_++;
    // Registered before the job is queued, so the callback is in place whichever way the request
    // ends.
    callbacks_[id] = std::move(done);
    if (webScheme(request.url).empty()) {
        log_.error("refused web request to \"" + request.url + "\": only http and https URLs are fetched");
        // The refusal goes through the finished list rather than calling back here, so the caller
        // has the id before its callback runs.
        finish(id, WebResponse{false, 0, "", "unsupported URL (only http and https): " + request.url, {}});
        return id;
    }
    long timeoutMs = limitMs(request.timeoutSeconds);
    // Connecting may not outlast the whole request: limits of 5 s overall and 10 s to connect give
    // 5000 ms for both.
    long connectMs = std::min(limitMs(request.connectTimeoutSeconds), timeoutMs);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{id, std::move(request), timeoutMs, connectMs});
    }
    if (!worker_.joinable()) {
        std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        worker_ = std::thread(&WebClient::run, this);
    }
    wake_.notify_one();
    return id;
}

void WebClient::cancel(RequestId id) {
    // Erasing the callback is what guarantees silence; stopping the transfer only saves work. A
    // response that still arrives finds no callback in deliver() and is dropped.
    callbacks_.erase(id);
    std::lock_guard lock(mutex_);
    auto queued = std::find_if(jobs_.begin(), jobs_.end(), [id](const Job& j) { return j.id == id; });
    if (queued != jobs_.end()) jobs_.erase(queued);
    else abortOne_ = id;  // in flight (or already done, where it changes nothing)
}

void WebClient::deliver() {
    std::vector<std::pair<RequestId, WebResponse>> ready;
    {
        std::lock_guard lock(mutex_);
        // Swapping the list out lets the callbacks run without the lock, so they can call get() or
        // cancel() themselves. Results added meanwhile wait for the next deliver().
        ready.swap(done_);
    }
    for (auto& [id, response] : ready) {
        // Looked up for each response, because an earlier callback in this batch may have
        // cancelled a later one.
        auto it = callbacks_.find(id);
        if (it == callbacks_.end()) continue;
        Callback callback = std::move(it->second);
        // Removed before the call, so the request no longer counts as in flight while its callback
        // runs.
        callbacks_.erase(it);
        if (!callback) continue;
        try {
            callback(response);
        } catch (const std::exception& e) {
            log_.error(std::string("a web request callback threw: ") + e.what());
        }
    }
}

void WebClient::finish(RequestId id, WebResponse response) {
    std::lock_guard lock(mutex_);
    done_.emplace_back(id, std::move(response));
}

void WebClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The transfer and `prepare` run without the lock, so the main thread can queue, cancel
        // and deliver meanwhile.
        WebResponse response = transfer(job);
        if (job.request.prepare) {
            try {
                response.prepared = job.request.prepare(response);
            } catch (const std::exception& e) {
                // A reply that arrived intact but could not be read is reported as a failed
                // request, with its status and body kept.
                response.ok = false;
                response.error = std::string("reading the reply failed: ") + e.what();
            }
        }
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        done_.emplace_back(job.id, std::move(response));
    }
}

WebResponse WebClient::transfer(const Job& job) {
    WebResponse response;
    std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
    if (!easy) {
        response.error = "could not start a transfer";
        return response;
    }
    char errors[CURL_ERROR_SIZE] = {};
    AbortFlags abort{&abortAll_, &abortOne_, job.id};
    Body body{{}, job.request.maxBytes};
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here rather than by curl, so that each hop is checked against the
    // scheme of the one before it.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // signals are process-wide; this is a worker thread
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Brasquel");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &abort);
    if (!job.request.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, job.request.caFile.c_str());

    std::string url = job.request.url;
    long leftMs = job.timeoutMs;  // the time limit covers the whole chain of redirects
    for (int redirects = 0;; ++redirects) {
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(leftMs, 1L));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::clamp(job.connectTimeoutMs, 1L, std::max(leftMs, 1L)));
        // The handle is reused for each hop, so the error text and the body of the previous hop
        // are cleared first; the size limit thus applies to each reply separately.
        errors[0] = '\0';
        body.bytes.clear();
        CURLcode rc = curl_easy_perform(e);
        response.status = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &response.status);
        // An oversized reply also ends here, since the refused write makes curl fail; the overflow
        // flag then supplies a clearer message than curl's own.
        if (rc != CURLE_OK) {
            std::string detail = errors[0] ? errors : curl_easy_strerror(rc);
            if (body.overflowed)
                response.error = "the reply is larger than " + std::to_string(job.request.maxBytes) + " bytes";
            else
                response.error = rc == CURLE_OPERATION_TIMEDOUT ? "timed out: " + detail : detail;
            return response;
        }
        char* next = nullptr;
        curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &next);
        // A 3xx status without a target, such as 304, also leaves the loop and is reported below
        // as an HTTP error.
        if (response.status < 300 || response.status >= 400 || !next || !*next) break;
        // Checked before following, so with a limit of 5 the sixth redirect fails after six
        // requests.
        if (redirects == kMaxRedirects) {
            response.error = "too many redirects (more than " + std::to_string(kMaxRedirects) + ")";
            return response;
        }
        if (!redirectAllowed(url, next)) {
            response.error = webScheme(next).empty()
                                 ? "refused the redirect to \"" + std::string(next) + "\": only http and https are fetched"
                                 : "refused the redirect from https to \"" + std::string(next) +
                                       "\": a secure request never continues over plain http";
            return response;
        }
        // Each hop is compared with the one before, which keeps the whole chain on the first host.
        // Default ports are filled in, so going from http to https on one host fails too: 80 is
        // not 443.
        if (job.request.sameHostRedirectsOnly &&
            (urlHost(next) != urlHost(url) ||
             urlPart(next, CURLUPART_PORT, CURLU_DEFAULT_PORT) != urlPart(url, CURLUPART_PORT, CURLU_DEFAULT_PORT))) {
            response.error = "refused the redirect to \"" + std::string(next) + "\": it leaves the host asked";
            return response;
        }
        curl_off_t spentUs = 0;
        curl_easy_getinfo(e, CURLINFO_TOTAL_TIME_T, &spentUs);
        // curl reports microseconds for the hop just made: 1250999 takes 1250 ms off the budget. A
        // budget at or below zero is raised to 1 ms for the next hop, because curl reads 0 as no
        // limit.
        leftMs -= static_cast<long>(spentUs / 1000);
        // The target text belongs to the curl handle, so it is copied before the next transfer
        // replaces it.
        url = next;
    }
    response.body = std::move(body.bytes);
    if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    return response;
}

}  // namespace engine
