#include "platform/WebClient.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <curl/curl.h>

#include "platform/Log.h"

namespace engine {

namespace {

std::once_flag curlStarted;

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};

bool httpUrl(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

std::size_t appendBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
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
    return f->all->load() || f->one->load() == f->id ? 1 : 0;
}

}  // namespace

WebClient::WebClient(Log& log) : log_(log) {}

WebClient::~WebClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    abortAll_ = true;
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

WebClient::RequestId WebClient::get(std::string url, double timeoutSeconds, Callback done) {
    RequestId id = nextId_++;
    callbacks_[id] = std::move(done);
    if (!httpUrl(url)) {
        log_.error("refused web request to \"" + url + "\": only http and https URLs are fetched");
        finish(id, WebResponse{false, 0, "", "unsupported URL (only http and https): " + url});
        return id;
    }
    // curl's timeout of 0 means none; the smallest real limit is 1 ms.
    double ms = std::isfinite(timeoutSeconds) ? timeoutSeconds * 1000.0 : 1e9;
    long timeoutMs = static_cast<long>(std::clamp(std::ceil(ms), 1.0, 1e9));
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{id, std::move(url), timeoutMs});
    }
    if (!worker_.joinable()) {
        std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        worker_ = std::thread(&WebClient::run, this);
    }
    wake_.notify_one();
    return id;
}

void WebClient::cancel(RequestId id) {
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
        ready.swap(done_);
    }
    for (auto& [id, response] : ready) {
        auto it = callbacks_.find(id);
        if (it == callbacks_.end()) continue;
        Callback callback = std::move(it->second);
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
        WebResponse response = transfer(job);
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
    CURL* e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.timeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // signals are process-wide; this is a worker thread
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Brasquel");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &abort);

    CURLcode rc = curl_easy_perform(e);
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &response.status);
    if (rc != CURLE_OK) {
        std::string detail = errors[0] ? errors : curl_easy_strerror(rc);
        response.error = rc == CURLE_OPERATION_TIMEDOUT ? "timed out: " + detail : detail;
        response.body.clear();
    } else if (response.status < 200 || response.status >= 300) {
        response.error = "HTTP status " + std::to_string(response.status);
    } else {
        response.ok = true;
    }
    return response;
}

}  // namespace engine
