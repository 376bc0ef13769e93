#pragma once
#include <chrono>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../platform/TestEngine.h"

namespace adservicetest {

// The real brasquel-adservice program on 127.0.0.1 on a free port, its certificates in a folder of
// its own, /control offered; stopped with SIGTERM when the fixture goes.
class ServiceProcess {
public:
    explicit ServiceProcess(std::vector<std::string> args = {}) {
        std::vector<std::string> all = {BRASQUEL_ADSERVICE_EXE, "--port", "0", "--cert-dir", certs_.path.string(),
                                        "--control"};
        all.insert(all.end(), args.begin(), args.end());
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            std::vector<char*> argv;
            for (auto& a : all) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        readAnnouncement(out[0]);
        close(out[0]);
    }
    ~ServiceProcess() { stop(); }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;

    bool started() const { return port_ > 0 && !ca_.empty(); }
    int port() const { return port_; }
    const std::string& ca() const { return ca_; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }

    // The exit code after SIGTERM; -1 when it did not end by itself.
    int stop() {
        if (pid_ <= 0) return exit_;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return exit_;
    }

    // Killed as a crash or a lost machine ends it: no chance to close its connections politely.
    void crash() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    // GET or POST /control, its certificate checked against the service's authority.
    nlohmann::json control(const std::string& post = "") const {
        std::string body;
        CURL* e = curl_easy_init();
        std::string url = this->url() + "/control";
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        curl_easy_setopt(e, CURLOPT_CAINFO, ca_.c_str());
        curl_easy_setopt(e, CURLOPT_TIMEOUT, 10L);
        if (!post.empty()) curl_easy_setopt(e, CURLOPT_POSTFIELDS, post.c_str());
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* out) {
            static_cast<std::string*>(out)->append(d, s * n);
            return s * n;
        });
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
        CURLcode rc = curl_easy_perform(e);
        curl_easy_cleanup(e);
        EXPECT_EQ(rc, CURLE_OK) << curl_easy_strerror(rc);
        return nlohmann::json::parse(body, nullptr, false);
    }

private:
    // "port N" and "ca FILE" lines on its standard output, within ten seconds.
    void readAnnouncement(int fd) {
        std::string text;
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        auto announced = [&] {
            std::size_t ca = text.find("\nca ");
            return ca != std::string::npos && text.find('\n', ca + 1) != std::string::npos;
        };
        while (std::chrono::steady_clock::now() < until && !announced()) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[512];
            ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<std::size_t>(n));
        }
        std::size_t port = text.find("\nport ");
        std::size_t ca = text.find("\nca ");
        if (port == std::string::npos || ca == std::string::npos) {
            ADD_FAILURE() << "the ad service did not announce itself: " << text;
            return;
        }
        port_ = std::stoi(text.substr(port + 6));
        std::size_t end = text.find('\n', ca + 4);
        ca_ = text.substr(ca + 4, end == std::string::npos ? std::string::npos : end - ca - 4);
    }

    enginetest::TempDir certs_;
    pid_t pid_ = -1;
    int exit_ = -1;
    int port_ = 0;
    std::string ca_;
};

}  // namespace adservicetest
