/*
 * Runs queued plays in forked children, no more than the job limit at once, and gathers each
 * result as JSON text from a pipe. run() moves plays from the queue to start(), which forks, then
 * polls the read ends and collects output until end of file, when finish() reaps the child and
 * calls its callback. The callbacks run in the parent, inside run(), so they can queue more plays
 * without locking.
 */
#include "app/SolverPool.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace app {

namespace {

// Writes all of it, through short writes and interruptions.
void writeAll(int fd, const std::string& text) {
    std::size_t off = 0;
    while (off < text.size()) {
        ssize_t n = ::write(fd, text.data() + off, text.size() - off);
        if (n < 0 && errno == EINTR) continue;
        // A write that fails for good leaves the JSON cut short, which finish() cannot parse and
        // so reports as code 1.
        if (n <= 0) return;
        off += static_cast<std::size_t>(n);
    }
}

}  // namespace

void SolverPool::add(PlayRequest request, std::function<void(PlayResult)> done, bool showErrors) {
    waiting_.push_back({std::move(request), std::move(done), showErrors});
}

void SolverPool::start(Waiting w) {
    int fds[2];
    if (::pipe(fds) != 0) {
        std::perror("brasquel: pipe");
        PlayResult failed;
        failed.code = 1;
        // The callback still gets a result, with code 1, so whoever queued the play is not left
        // waiting for it.
        w.done(failed);
        return;
    }
    std::fflush(nullptr);  // nothing buffered here is written twice by the child
    int pid = ::fork();
    if (pid < 0) {
        std::perror("brasquel: fork");
        ::close(fds[0]);
        ::close(fds[1]);
        PlayResult failed;
        failed.code = 1;
        w.done(failed);
        return;
    }
    if (pid == 0) {
        // A solve stopped by the user takes its plays with it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(fds[0]);
        if (!w.showErrors) {
            int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) {
                ::dup2(null, STDERR_FILENO);
                ::dup2(null, STDOUT_FILENO);
                ::close(null);
            }
        }
        PlayResult played;
        try {
            played = playSequence(w.request);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "brasquel: --solve: a play failed: %s\n", e.what());
            played.code = 1;
        }
        std::string result = played.toJson().dump();
        writeAll(fds[1], result);
        ::close(fds[1]);
        // _exit() does not flush stdio buffers, so messages still held there would be lost without
        // this.
        std::fflush(nullptr);
        ::_exit(0);
    }
    ::close(fds[1]);
    ++started_;
    running_[fds[0]] = Child{pid, {}, std::move(w.done)};
}

void SolverPool::finish(int fd) {
    // The entry leaves the map before the callback runs, and closing the descriptor lets a later
    // pipe reuse its number.
    Child child = std::move(running_[fd]);
    running_.erase(fd);
    ::close(fd);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    PlayResult result;
    // The parse is told not to throw: broken or empty text gives a value that is not an object,
    // which fromJson() turns into code 1.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        result = PlayResult::fromJson(nlohmann::json::parse(child.output, nullptr, false));
    else
        result.code = 1;
    child.done(std::move(result));
}

void SolverPool::run() {
    std::vector<char> buf(1 << 16);
    while (!waiting_.empty() || !running_.empty()) {
        while (!waiting_.empty() && static_cast<int>(running_.size()) < jobs_) {
            Waiting w = std::move(waiting_.front());
            waiting_.pop_front();
            start(std::move(w));
        }
        // When every start failed there is nothing to poll, and poll() without a timeout would
        // wait on no descriptors.
        if (running_.empty()) continue;
        std::vector<pollfd> fds;
        for (auto& [fd, child] : running_) fds.push_back({fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            std::perror("brasquel: poll");
            return;
        }
        for (auto& p : fds) {
            if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = ::read(p.fd, buf.data(), buf.size());
            // Output may come in several pieces, so it is parsed only at end of file; an
            // interrupted read is tried again on the next round.
            if (n > 0) running_[p.fd].output.append(buf.data(), static_cast<std::size_t>(n));
            else if (n == 0 || errno != EINTR) finish(p.fd);
        }
    }
}

}  // namespace app
