/*
 * Runs the web client against a small HTTP server on the loopback interface, so replies, redirects
 * and silence are under the test's control. A request made with get() is carried out on the
 * client's worker thread, and its callback runs when the test thread calls deliver(). Tests
 * therefore poll with waitFor(), which delivers while it waits if it is given the client. The
 * server's counters tell a test how far a request has come without touching the client. The last
 * tests check the URL helpers alone, with no server.
 */
#include <gtest/gtest.h>

#include <any>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <zlib.h>

#include "platform/Log.h"
#include "platform/WebClient.h"

namespace {

using engine::WebClient;
using engine::WebResponse;
using namespace std::chrono_literals;

const std::string kHelloBody = "hello from the test server";

std::string gzipped(const std::string& text) {
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);  // +16: gzip wrapper
    // deflateBound gives the largest size the result can have, so a single deflate call with
    // Z_FINISH is enough. total_out then trims the string to the bytes really written.
    std::string out(deflateBound(&z, text.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The number after a path's prefix: "/size/12" -> 12.
std::size_t numberAfter(const std::string& path, const std::string& prefix) {
    return std::stoul(path.substr(prefix.size()));
}

// Written here because the test needs a server it fully controls: a one-thread HTTP/1.1
// responder on 127.0.0.1 with a few fixed paths, one of which never answers. "/size/N" answers N
// bytes, "/gzip/N" N bytes gzip-compressed, "/hop/N" redirects N times before "/hello".
class TestServer {
public:
    TestServer() {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so runs side by side do not collide.
        // getsockname reads back the choice, in network byte order.
        addr.sin_port = 0;
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listen_, 16);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // Started last, because serve() uses the listening socket and url() the port, and both
        // must be set by then.
        thread_ = std::thread([this] { serve(); });
    }
    // The join comes before the closes: silent_ is a plain vector filled by the server thread, and
    // the listening socket is in use there until the loop ends.
    ~TestServer() {
        stop_ = true;
        thread_.join();
        for (int fd : silent_) close(fd);
        close(listen_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int accepted() const { return accepted_; }
    int answered() const { return answered_; }

private:
    void serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            // A bare accept could block for good. Waiting at most 20 ms at a time lets the loop
            // notice stop_.
            if (poll(&p, 1, 20) <= 0) continue;
            int c = accept(listen_, nullptr, nullptr);
            if (c < 0) continue;
            ++accepted_;
            handle(c);
        }
    }

    void handle(int c) {
        std::string request;
        char buf[1024];
        // TCP may hand over the request in pieces, so bytes are gathered until the blank line that
        // ends the headers.
        while (!stop_ && request.find("\r\n\r\n") == std::string::npos) {
            pollfd p{c, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            ssize_t n = recv(c, buf, sizeof buf, 0);
            if (n <= 0) break;
            request.append(buf, static_cast<std::size_t>(n));
        }
        std::string path = request.substr(4, request.find(' ', 4) - 4);
        if (path == "/silent") {
            // The socket stays open, so the client sees neither data nor a close and has to rely
            // on its own timeout. answered_ is left alone, and the destructor closes the socket.
            silent_.push_back(c);
            return;
        }
        // These defaults are the reply for "/hello", which passes through the whole chain below
        // without a match.
        std::string status = "200 OK", body = kHelloBody, extra;
        if (path == "/missing") status = "404 Not Found", body = "not here";
        else if (path == "/moved") status = "302 Found", body = "", extra = "Location: /hello\r\n";
        else if (path == "/absolute") status = "302 Found", body = "", extra = "Location: " + url("/hello") + "\r\n";
        else if (path == "/loop") status = "302 Found", body = "", extra = "Location: /loop\r\n";
        else if (path == "/to-ftp") status = "302 Found", body = "", extra = "Location: ftp://127.0.0.1/hello\r\n";
        else if (path == "/to-file") status = "301 Moved Permanently", body = "", extra = "Location: file:///etc/passwd\r\n";
        else if (path.rfind("/hop/", 0) == 0) {
            std::size_t left = numberAfter(path, "/hop/");
            // "/hop/1" leads to "/hop/0" and that to "/hello", which makes two redirects: one more
            // than the number in the path.
            status = "302 Found", body = "";
            extra = "Location: " + (left == 0 ? std::string("/hello") : "/hop/" + std::to_string(left - 1)) + "\r\n";
        } else if (path.rfind("/size/", 0) == 0) body = std::string(numberAfter(path, "/size/"), 'x');
        else if (path.rfind("/gzip/", 0) == 0) {
            body = gzipped(std::string(numberAfter(path, "/gzip/"), 'a'));
            extra = "Content-Encoding: gzip\r\n";
        } else if (path != "/hello") status = "500 Internal Server Error", body = "unknown path";
        // Content-Length counts the bytes as sent, so for gzip it is the compressed size and says
        // nothing of the decoded one.
        std::string response = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\nConnection: close\r\n" + extra + "\r\n" + body;
        // A client that gives up on a reply may already have closed its end. Without MSG_NOSIGNAL,
        // writing then could raise SIGPIPE and end the whole test process.
        send(c, response.data(), response.size(), MSG_NOSIGNAL);
        ++answered_;
        close(c);
    }

    int listen_ = -1;
    int port_ = 0;
    // Shared between the test thread and the server thread while both run, hence atomic.
    std::atomic<bool> stop_{false};
    std::atomic<int> accepted_{0}, answered_{0};
    std::vector<int> silent_;
    std::thread thread_;
};

// Guards against a hang only; nothing here measures how long anything took.
template <class Done> bool waitFor(Done done, WebClient* deliverTo = nullptr) {
    // Without a client to deliver to, this waits and leaves finished replies undelivered. The
    // condition is tested before the clock, so one that already holds returns true with no
    // delivery.
    auto giveUp = std::chrono::steady_clock::now() + 30s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        if (deliverTo) deliverTo->deliver();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class WebClientTest : public ::testing::Test {
protected:
    // Tests create their client as a local variable, so it is gone before the server and the log
    // are destroyed.
    TestServer server;
    engine::Log log;
};

TEST_F(WebClientTest, CallbackRunsInDeliverOnTheCallingThread) {
    WebClient client(log);
    std::optional<WebResponse> got;
    std::thread::id calledOn;
    client.get(server.url("/hello"), 10, [&](const WebResponse& r) {
        got = r;
        calledOn = std::this_thread::get_id();
    });
    // answered() counts a reply as sent, not as received. The extra 50 ms gives the worker time to
    // take it in, so a callback wrongly run from there would show up in the check below.
    ASSERT_TRUE(waitFor([&] { return server.answered() == 1; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(got) << "the callback ran without deliver()";

    ASSERT_TRUE(waitFor([&] { return got.has_value(); }, &client));
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, kHelloBody);
    EXPECT_EQ(got->error, "");
}

TEST_F(WebClientTest, ResultsArriveInCompletionOrderWithTheirStatus) {
    struct Case {
        const char* path;
        bool ok;
        long status;
        const char* body;
    };
    const Case cases[] = {
        {"/hello", true, 200, kHelloBody.c_str()},
        {"/missing", false, 404, "not here"},
        {"/moved", true, 200, kHelloBody.c_str()},  // the redirect is followed
    };
    WebClient client(log);
    std::vector<std::pair<const Case*, WebResponse>> got;
    // c refers to an element of the array, so its address outlives the loop step and later tells
    // which request a reply belongs to.
    for (const Case& c : cases)
        client.get(server.url(c.path), 10, [&got, &c](const WebResponse& r) { got.emplace_back(&c, r); });
    ASSERT_TRUE(waitFor([&] { return got.size() == std::size(cases); }, &client));
    for (std::size_t i = 0; i < got.size(); ++i) {
        const Case& c = *got[i].first;
        const WebResponse& r = got[i].second;
        SCOPED_TRACE(c.path);
        EXPECT_EQ(&c, &cases[i]);  // one worker: requests finish in the order they were made
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.error.empty(), c.ok);
    }
}

// The size limit holds for the decoded body, so a few bytes of gzip cannot fill memory; redirects
// are followed a bounded number of times and only onto http or https.
TEST_F(WebClientTest, RepliesAreBoundedInSizeAndRedirects) {
    struct Case {
        std::string path;
        std::size_t maxBytes;
        bool ok;
        long status;
        std::string body;
        std::string error;  // a part of the error text
    };
    const std::size_t cap = WebClient::kDefaultMaxBytes;
    // The limit is inclusive: 1024 bytes pass and 1025 fail. A reply refused for its size keeps
    // its status 200 but has ok false and an empty body. A refused redirect reports the status of
    // the redirect itself, 301 or 302. "/hop/4" needs five redirects and passes, while "/hop/5"
    // needs a sixth and fails.
    const Case cases[] = {
        {"/size/1024", 1024, true, 200, std::string(1024, 'x'), ""},
        {"/size/1025", 1024, false, 200, "", "the reply is larger than 1024 bytes"},
        {"/gzip/1024", 1024, true, 200, std::string(1024, 'a'), ""},
        {"/gzip/1025", 1024, false, 200, "", "the reply is larger than 1024 bytes"},
        {"/gzip/" + std::to_string(cap + 1), cap, false, 200, "", "larger than " + std::to_string(cap) + " bytes"},
        {"/absolute", cap, true, 200, kHelloBody, ""},
        {"/hop/4", cap, true, 200, kHelloBody, ""},  // five redirects in all
        {"/hop/5", cap, false, 302, "", "too many redirects"},
        {"/loop", cap, false, 302, "", "too many redirects"},
        {"/to-ftp", cap, false, 302, "", "refused the redirect to \"ftp://127.0.0.1/hello\""},
        {"/to-file", cap, false, 301, "", "refused the redirect to \"file:///etc/passwd\""},
    };
    WebClient client(log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::optional<WebResponse> got;
        auto done = [&](const WebResponse& r) { got = r; };
        // Rows with the default limit leave the argument out, so the default itself is tested: the
        // error for the row one byte above it has to name that number.
        if (c.maxBytes == cap) client.get(server.url(c.path), 10, done);
        else client.get(server.url(c.path), 10, done, c.maxBytes);
        ASSERT_TRUE(waitFor([&] { return got.has_value(); }, &client));
        EXPECT_EQ(got->ok, c.ok);
        EXPECT_EQ(got->status, c.status);
        EXPECT_EQ(got->body.size(), c.body.size());  // sizes first: a failing body could be megabytes
        EXPECT_TRUE(got->body == c.body);
        if (c.ok) {
            EXPECT_EQ(got->error, "");
        } else {
            EXPECT_NE(got->error.find(c.error), std::string::npos) << got->error;
        }
    }
}

// TLS needs a certificate the client trusts, which a test on this machine cannot give it
// without weakening the checks; the rule each redirect is held to is tested here instead.
TEST(WebRedirectRule, AnHttpsRequestStaysOnHttps) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    // From http both http and https are open, from https only https. The rows with capitals show
    // that the scheme is compared without regard to case, on either side. An empty target is
    // refused too.
    const Case cases[] = {
        {"http://a.test/x", "http://b.test/y", true},
        {"http://a.test/x", "https://b.test/y", true},
        {"https://a.test/x", "https://b.test/y", true},
        {"https://a.test/x", "HTTPS://b.test/y", true},
        {"https://a.test/x", "http://a.test/x", false},
        {"HTTPS://a.test/x", "http://a.test/x", false},
        {"https://a.test/x", "Http://a.test/x", false},
        {"http://a.test/x", "ftp://a.test/x", false},
        {"https://a.test/x", "file:///etc/passwd", false},
        {"http://a.test/x", "javascript:alert(1)", false},
        {"https://a.test/x", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(engine::redirectAllowed(c.from, c.to), c.allowed);
    }
}

TEST_F(WebClientTest, SilentServerGivesATimeoutError) {
    WebClient client(log);
    std::optional<WebResponse> got;
    // The server accepts and reads this request but sends nothing, so the 0.2 second limit has to
    // end it. The status stays 0 because no status line ever came.
    client.get(server.url("/silent"), 0.2, [&](const WebResponse& r) { got = r; });
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }, &client));
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->status, 0);
    EXPECT_NE(got->error.find("timed out"), std::string::npos) << got->error;
}

TEST_F(WebClientTest, OtherSchemesFailAtOnce) {
    const char* urls[] = {"file:///etc/passwd", "ftp://127.0.0.1/file", "javascript:alert(1)", "gopher://x", "",
                          "127.0.0.1/hello"};
    WebClient client(log);
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        std::optional<WebResponse> got;
        client.get(url, 10, [&](const WebResponse& r) { got = r; });
        // One deliver() with no waiting before it: the failure must be ready by the time get()
        // returns. An address without a scheme is refused as well, not taken for http.
        client.deliver();
        ASSERT_TRUE(got.has_value());
        EXPECT_FALSE(got->ok);
        EXPECT_FALSE(got->error.empty());
    }
    EXPECT_EQ(server.accepted(), 0);
}

TEST_F(WebClientTest, CancelledRequestNeverCallsBack) {
    WebClient client(log);
    bool cancelledCalled = false, laterCalled = false;
    auto id = client.get(server.url("/hello"), 10, [&](const WebResponse&) { cancelledCalled = true; });
    client.cancel(id);
    // The second request is a marker. One worker takes requests in order, so once this reply is
    // delivered, a callback for the cancelled one would have had its turn.
    client.get(server.url("/hello"), 10, [&](const WebResponse&) { laterCalled = true; });
    ASSERT_TRUE(waitFor([&] { return laterCalled; }, &client));
    client.deliver();
    EXPECT_FALSE(cancelledCalled);
}

TEST_F(WebClientTest, DestroyingWithARequestInFlightStopsCleanly) {
    bool called = false;
    {
        WebClient client(log);
        // With a limit of 600 seconds, a destructor that waited for the request to finish would
        // hang the test. Waiting for accepted() makes sure the request is under way when the block
        // ends.
        client.get(server.url("/silent"), 600, [&](const WebResponse&) { called = true; });
        ASSERT_TRUE(waitFor([&] { return server.accepted() == 1; }));
    }
    EXPECT_FALSE(called);
}

// A request's own reading of its reply runs on the worker; its result comes with the reply, and a
// reading that throws fails the request instead of reaching the frame.
TEST_F(WebClientTest, PreparedOnTheWorkerAndHandedOver) {
    WebClient client(log);
    std::thread::id preparedOn;
    std::optional<WebResponse> got, failed;
    engine::WebRequest r;
    r.url = server.url("/hello");
    r.prepare = [&](const WebResponse& w) -> std::any {
        preparedOn = std::this_thread::get_id();
        return w.body.size();
    };
    client.get(r, [&](const WebResponse& w) { got = w; });
    // The request object is changed and sent again while the first may still be running, so the
    // checks below hold only if each get() works from its own copy.
    r.prepare = [](const WebResponse&) -> std::any { throw std::runtime_error("no such shape"); };
    client.get(r, [&](const WebResponse& w) { failed = w; });
    ASSERT_TRUE(waitFor([&] { return got && failed; }, &client));
    EXPECT_NE(preparedOn, std::this_thread::get_id());
    ASSERT_TRUE(got->ok);
    // any_cast needs the exact type that was stored, here the std::size_t returned by body.size().
    // Any other type would throw.
    EXPECT_EQ(std::any_cast<std::size_t>(got->prepared), kHelloBody.size());
    EXPECT_FALSE(failed->ok);
    EXPECT_EQ(failed->error, "reading the reply failed: no such shape");
}

TEST(WebAddresses, HostsLoopbackAndEscapes) {
    // The host comes back in lower case without port or path, and an IPv6 address keeps its
    // brackets. Schemes other than http and https give an empty string, as does text that is no
    // URL.
    EXPECT_EQ(engine::urlHost("https://Ads.Example.COM:8443/x?y"), "ads.example.com");
    EXPECT_EQ(engine::urlHost("http://[::1]:80/"), "[::1]");
    EXPECT_EQ(engine::urlHost("ftp://host/"), "");
    EXPECT_EQ(engine::urlHost("not a url"), "");
    for (const char* url : {"http://localhost/", "https://127.0.0.1:1", "http://127.255.0.9", "http://[::1]:5"})
        EXPECT_TRUE(engine::isLoopbackUrl(url)) << url;
    for (const char* url : {"http://128.0.0.1", "http://localhost.evil.example", "http://127.0.0.1.evil.example",
                            "http://10.0.0.1", "http://[::2]", "gopher://127.0.0.1"})
        EXPECT_FALSE(engine::isLoopbackUrl(url)) << url;
    // Escaping works on bytes: é is two bytes in UTF-8 and becomes %C3%A9. A space turns into %20,
    // not a plus sign.
    EXPECT_EQ(engine::escapeQueryValue("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(engine::escapeQueryValue("Az09-._~"), "Az09-._~");
    // The length is given because a string built from the bare literal would end at the zero byte.
    EXPECT_EQ(engine::escapeQueryValue(std::string("a\0b", 3)), "a%00b");
}

}  // namespace
