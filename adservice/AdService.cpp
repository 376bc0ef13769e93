/*
 * Serves a plan, a campaign list and creative files over HTTPS on a loopback address, and spoils
 * the answers when told to. start() loads the documents, makes certificates, binds, writes the
 * authority's certificate and launches the listening thread; stop() ends the thread and removes
 * that file. An ordinary GET goes to answer(), which records it, waits out any delay, builds the
 * normal reply with serve() and then lets the current fault alter or replace it. Faults, the demo
 * override, the request log and the stopping flag are shared between threads under one mutex.
 */
#include "AdService.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include <httplib.h>
#include <openssl/ssl.h>

#include "Certificates.h"

namespace adservice {

namespace {

constexpr std::size_t kKeptRequests = 200;
// This is 67,108,864 bytes. The size is announced up front and the body made in chunks, so it is
// never held in memory whole.
constexpr std::size_t kHugeBytes = 64u * 1024u * 1024u;

bool loopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr v4{};
    return inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

// Documents keep their keys in the order written, as the service's readers expect them.
using Document = nlohmann::ordered_json;

std::optional<Document> readJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    // The last argument turns parser exceptions off, so malformed text comes back as a discarded
    // value and becomes an error string.
    auto j = Document::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = file.string() + " is not JSON";
        return std::nullopt;
    }
    return j;
}

// A creative's file name: letters, digits, "-", "_" and dots, not beginning with a dot, so a
// request never reaches outside the creatives folder.
bool plainFileName(const std::string& name) {
    // "logo.v2.png" passes, ".." and ".hidden" fail here, and "a/b.png" fails in the loop on its
    // slash.
    if (name.empty() || name.front() == '.' || name.size() > 128) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
              c == '.'))
            return false;
    return true;
}

// The match is case-sensitive, so "A.PNG" gets the generic binary type, as does an unlisted or
// absent extension.
std::string contentTypeOf(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg") return "image/jpeg";
    if (ext == ".html") return "text/html; charset=utf-8";
    if (ext == ".js") return "text/javascript";
    if (ext == ".json") return "application/json";
    return "application/octet-stream";
}

// Stepping over the inserted text keeps a replacement that itself contains `what` from being
// replaced again. `what` must not be empty, since it would match at every position and the loop
// would not end.
void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

// An answer kept as plain values until the end of answer(), so a fault can still change it after
// the normal handler has run.
struct Reply {
    int status = 200;
    std::string type = "application/json";
    std::string body;
};

Reply problem(int status, const std::string& why) { return {status, "application/json", nlohmann::json{{"error", why}}.dump()}; }

}  // namespace

// Once the server runs, the mutex guards stopping, faults, demo, received and garbageBytes. The
// options, certificates, documents and port are set by start() before the listening thread exists
// and only read by the handlers, so they need no lock.
struct AdService::Impl {
    AdServiceOptions options;
    Certificates certs;
    Document plan;       // the plan object
    Document campaigns;  // the campaign array, creative addresses still holding "{service}"
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = 0;
    std::filesystem::path caFile;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    Faults faults;
    // Without a value the plan's own "demo" is served.
    std::optional<nlohmann::json> demo;
    std::deque<ReceivedRequest> received;
    // The fixed seed gives each new service the same sequence, which runs on from one garbage
    // answer to the next.
    std::mt19937 garbageBytes{20240611u};

    std::string url() const {
        std::string host = options.host.find(':') != std::string::npos ? "[" + options.host + "]" : options.host;
        return "https://" + host + ":" + std::to_string(port);
    }

    // OpenSSL calls this during each handshake with the Impl that start() registered; returning 0
    // fails the handshake. No request path is known yet, so a wrong-certificate fault holds for
    // every connection, whatever `paths` says.
    static int chooseCertificate(SSL* ssl, void* self) {
        auto* impl = static_cast<Impl*>(self);
        bool impostor;
        {
            std::lock_guard lock(impl->mutex);
            impostor = impl->faults.kind == Faults::Kind::WrongCertificate;
        }
        X509* cert = impostor ? impl->certs.impostor.get() : impl->certs.server.get();
        EVP_PKEY* key = impostor ? impl->certs.impostorKey.get() : impl->certs.serverKey.get();
        // The certificate goes in before the key because OpenSSL checks a new key against the
        // certificate already set. The connection begins with the server's pair, so the impostor's
        // key would be refused if it came first.
        return SSL_use_certificate(ssl, cert) == 1 && SSL_use_PrivateKey(ssl, key) == 1 ? 1 : 0;
    }

    Reply planFor(const httplib::Request& req) const {
        if (!req.has_param("id") || !req.has_param("version") || !req.has_param("user"))
            return problem(400, "the plan request names id, version and user");
        const std::string id = req.get_param_value("id");
        // Nine digits at most keep std::stoi within a 32-bit int: 999999999 is below 2147483647.
        if (id.empty() || id.size() > 9 || id.find_first_not_of("0123456789") != std::string::npos)
            return problem(400, "id is the app's number");
        if (req.get_param_value("user") != "admin") return problem(403, "unknown user");
        // Changes go into a copy, so the loaded plan stays as read for the next request.
        Document answer = plan;
        answer["id"] = std::stoi(id);
        std::lock_guard lock(mutex);
        // The override is a plain json value and the answer an ordered one, so it crosses over as
        // text.
        if (demo) answer["demo"] = Document::parse(demo->dump());
        return {200, "application/json", "[" + answer.dump() + "]"};
    }

    Reply campaignsFor(const httplib::Request& req) const {
        for (const char* key : {"pais", "idioma", "plataforma", "user", "id", "version"})
            if (!req.has_param(key)) return problem(400, std::string("the campaigns request names ") + key);
        if (req.get_param_value("user") != "admin") return problem(403, "unknown user");
        std::string text = campaigns.dump();
        replaceAll(text, "{service}", url());
        return {200, "application/json", text};
    }

    Reply creative(const std::string& name) const {
        if (!plainFileName(name)) return problem(404, "no such creative");
        std::filesystem::path file = options.dataDir / "creatives" / name;
        std::ifstream in(file, std::ios::binary);
        if (!in) return problem(404, "no such creative");
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return {200, contentTypeOf(file), bytes.str()};
    }

    Reply serve(const httplib::Request& req) const {
        if (req.path == "/get_app_cliente") return planFor(req);
        if (req.path == "/get_campanas_cliente") return campaignsFor(req);
        const std::string prefix = "/creatives/";
        // rfind with position 0 tests only the start of the path. "/creatives/a.svg" passes on
        // "a.svg", and "/creatives/" passes on an empty name, which creative() answers with 404.
        if (req.path.rfind(prefix, 0) == 0) return creative(req.path.substr(prefix.size()));
        return problem(404, "no such path");
    }

    nlohmann::json state() const {
        std::lock_guard lock(mutex);
        nlohmann::json requests = nlohmann::json::array();
        for (auto& r : received) {
            nlohmann::json query = nlohmann::json::object();
            // The first push turns a null entry into an array, so a repeated key keeps all its
            // values: "a=1&a=2" becomes {"a": ["1", "2"]}.
            for (auto& [k, v] : r.query) query[k].push_back(v);
            requests.push_back({{"path", r.path}, {"query", query}});
        }
        // Reports the "demo" in force: the override, else the plan's own, else null.
        return {{"faults", faultsToJson(faults)}, {"demo", demo ? *demo : nlohmann::json::parse(plan.value("demo", Document()).dump())},
                {"requests", requests}};
    }

    void record(const httplib::Request& req) {
        ReceivedRequest r;
        r.path = req.path;
        for (auto& [k, v] : req.params) r.query.emplace(k, v);
        // The copy is made before locking, so the mutex is held only to store it. The 201st entry
        // pushes out the oldest.
        std::lock_guard lock(mutex);
        received.push_back(std::move(r));
        if (received.size() > kKeptRequests) received.pop_front();
    }

    void answer(const httplib::Request& req, httplib::Response& res) {
        record(req);
        Faults f;
        {
            std::unique_lock lock(mutex);
            // The faults are copied once, so a change made during the delay does not touch this
            // answer. The wait releases the mutex, letting other requests, setFaults() and stop()
            // go on meanwhile.
            f = faults;
            if (f.applies(req.path) && f.delaySeconds > 0)
                wake.wait_for(lock, std::chrono::duration<double>(f.delaySeconds), [this] { return stopping; });
            if (stopping) return;
        }
        // The normal reply is built even under a fault, because some faults keep part of it:
        // truncated its status, type and size, empty its type.
        Reply reply = serve(req);
        Faults::Kind kind = f.applies(req.path) ? f.kind : Faults::Kind::None;
        switch (kind) {
        case Faults::Kind::None:
        // This fault has already shown itself in the handshake, so the reply goes out unchanged.
        case Faults::Kind::WrongCertificate: break;
        case Faults::Kind::Status: reply = {f.status, "text/plain", "the service is not well"}; break;
        case Faults::Kind::Redirect:
            res.set_redirect(f.location, 302);
            return;
        case Faults::Kind::Empty: reply.body.clear(); reply.status = 200; break;
        case Faults::Kind::Garbage: {
            // The leading "<" already rules out JSON, whatever random bytes follow.
            std::string bytes = "<html>\x89\x01 not a plan";
            // Answers may run on several threads at once, and the generator's state is not made
            // for that.
            std::lock_guard lock(mutex);
            for (int i = 0; i < 200; ++i) bytes += static_cast<char>(garbageBytes() & 0xff);
            reply = {200, "application/json", bytes};
            break;
        }
        case Faults::Kind::Truncated: {
            // The provider runs after answer() has returned, so it shares ownership of the body.
            auto whole = std::make_shared<std::string>(std::move(reply.body));
            res.status = reply.status;
            res.set_content_provider(whole->size(), reply.type,
                                     [whole](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         // The full size is announced but only half is sent: of
                                         // 1001 bytes, 500 go out and the client is left waiting
                                         // for 501.
                                         std::size_t half = whole->size() / 2;
                                         if (offset < half) sink.write(whole->data() + offset, half - offset);
                                         return false;  // the rest never comes; the connection closes
                                     });
            return;
        }
        case Faults::Kind::Huge: {
            res.status = 200;
            res.set_content_provider(kHugeBytes, "application/json",
                                     [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                         // `length` is what remains of the announced size, so a
                                         // chunk never overshoots it; 64 KiB at a time makes 1024
                                         // chunks. The body opens an array and goes on with
                                         // spaces, so a parser finds the fault only at its end.
                                         std::string chunk(std::min<std::size_t>(length, 64 * 1024), ' ');
                                         if (offset == 0) chunk[0] = '[';
                                         return sink.write(chunk.data(), chunk.size());
                                     });
            return;
        }
        case Faults::Kind::Drop:
            res.status = 200;
            // A chunked answer announces no size. The provider fails on its first call, so neither
            // a chunk nor the closing marker is sent.
            res.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.type);
    }

    void control(const httplib::Request& req, httplib::Response& res) {
        if (req.method == "POST") {
            auto j = nlohmann::json::parse(req.body, nullptr, false);
            std::string error;
            auto f = j.is_discarded() ? std::nullopt : faultsFromJson(j, error);
            if (!f) {
                res.status = 400;
                res.set_content(nlohmann::json{{"error", j.is_discarded() ? "the body is not JSON" : error}}.dump(),
                                "application/json");
                return;
            }
            std::lock_guard lock(mutex);
            // The posted document replaces all the faults, not just the keys it names: {"delay":
            // 2} also sets the kind back to none. A refused document has returned above and
            // changes nothing.
            faults = *f;
            // A missing "demo" leaves the override alone, null removes it, and any other value
            // becomes the new one.
            if (auto d = j.find("demo"); d != j.end()) demo = d->is_null() ? std::nullopt : std::optional(*d);
        }
        // The POST branch's lock has ended with its block. state() takes the same non-recursive
        // mutex and would deadlock inside it.
        res.set_content(state().dump(), "application/json");
    }
};

AdService::AdService() : impl_(std::make_unique<Impl>()) {}

// The thread must be joined before its std::thread is destroyed, or the process is terminated, and
// the handlers use Impl until then.
AdService::~AdService() { stop(); }

bool AdService::start(const AdServiceOptions& options, std::string& error) {
    // The server pointer doubles as the running flag, so each failure after it is created resets
    // it and start() can be tried again.
    if (impl_->server) {
        error = "the ad service is already running";
        return false;
    }
    if (!loopbackHost(options.host)) {
        error = "the demo ad service only listens on this machine (127.0.0.1, localhost or ::1), not \"" +
                options.host + "\"";
        return false;
    }
    if (options.port < 0 || options.port > 65535) {
        error = "the port is 0 (any free one) to 65535";
        return false;
    }
    Impl& s = *impl_;
    s.options = options;
    s.faults = options.faults;
    s.demo = options.demo;
    s.stopping = false;
    auto plan = readJsonFile(options.dataDir / "plan.json", error);
    if (!plan) return false;
    auto campaigns = readJsonFile(options.dataDir / "campaigns.json", error);
    if (!campaigns) return false;
    // planFor() sets keys in the plan and state() calls value() on it; both throw on an array.
    if (!plan->is_object() || !campaigns->is_array()) {
        error = "plan.json holds the plan object and campaigns.json the campaign array";
        return false;
    }
    s.plan = std::move(*plan);
    s.campaigns = std::move(*campaigns);
    s.certs = Certificates::make(error);
    // make() gives all the certificates or none, so testing one is enough.
    if (!s.certs.ca) return false;

    s.server = std::make_unique<httplib::SSLServer>([&s](SSL_CTX& ctx) {
        SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
        // Every connection shakes hands anew, so a changed certificate is shown at once.
        SSL_CTX_set_session_cache_mode(&ctx, SSL_SESS_CACHE_OFF);
        // Turning the cache off does not stop tickets. The option ends stateless ones, but under
        // TLS 1.3 OpenSSL would still send stateful ones, hence the count of zero.
        SSL_CTX_set_options(&ctx, SSL_OP_NO_TICKET);
        SSL_CTX_set_num_tickets(&ctx, 0);
        SSL_CTX_set_cert_cb(&ctx, &Impl::chooseCertificate, &s);
        return SSL_CTX_use_certificate(&ctx, s.certs.server.get()) == 1 &&
               SSL_CTX_use_PrivateKey(&ctx, s.certs.serverKey.get()) == 1;
    });
    if (!s.server->is_valid()) {
        error = "could not set up TLS";
        s.server.reset();
        return false;
    }
    // One request per connection: a kept-open connection would go on under the certificate from
    // its first handshake after the fault had changed.
    s.server->set_keep_alive_max_count(1);
    s.server->set_read_timeout(5);
    s.server->set_write_timeout(5);
    // With control off, a GET of /control is handled like any unknown path: recorded and answered
    // with 404.
    s.server->Get(".*", [&s](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/control" && s.options.control) s.control(req, res);
        else s.answer(req, res);
    });
    if (options.control)
        s.server->Post("/control", [&s](const httplib::Request& req, httplib::Response& res) { s.control(req, res); });

    // Both ways of binding report failure as -1, so one check covers them.
    s.port = options.port == 0 ? s.server->bind_to_any_port(options.host)
                               : (s.server->bind_to_port(options.host, options.port) ? options.port : -1);
    if (s.port <= 0) {
        error = "cannot listen on " + options.host + ":" + std::to_string(options.port);
        s.server.reset();
        return false;
    }
    // The port in the name keeps services that share a folder from overwriting each other's file,
    // and is known only after binding.
    s.caFile = options.certDir / ("ca-" + std::to_string(s.port) + ".pem");
    if (!writePem(*s.certs.ca, s.caFile, error)) {
        s.server.reset();
        return false;
    }
    s.thread = std::thread([&s] { s.server->listen_after_bind(); });
    // stop() only reaches a server that is already listening.
    for (int i = 0; i < 5000 && !s.server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void AdService::stop() {
    Impl& s = *impl_;
    if (!s.server) return;
    {
        // Setting the flag under the mutex means a delayed answer cannot miss the wake-up between
        // checking the flag and going to sleep.
        std::lock_guard lock(s.mutex);
        s.stopping = true;
    }
    s.wake.notify_all();
    s.server->stop();
    // The server has to outlive the thread that runs it, so the join comes before the reset.
    if (s.thread.joinable()) s.thread.join();
    s.server.reset();
    std::error_code ec;
    // This overload reports through `ec` instead of throwing, so a file already gone does not
    // disturb stopping.
    std::filesystem::remove(s.caFile, ec);
}

// The port, address and certificate path keep their last values after stop(), though the file
// itself is removed.
int AdService::port() const { return impl_->port; }
std::string AdService::url() const { return impl_->url(); }
const std::filesystem::path& AdService::caFile() const { return impl_->caFile; }

void AdService::setFaults(const Faults& faults) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults = faults;
}

Faults AdService::faults() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->faults;
}

void AdService::setDemo(std::optional<nlohmann::json> demo) {
    std::lock_guard lock(impl_->mutex);
    impl_->demo = std::move(demo);
}

std::vector<ReceivedRequest> AdService::requests() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->received.begin(), impl_->received.end()};
}

}  // namespace adservice
