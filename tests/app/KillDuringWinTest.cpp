#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <iostream>
#include <random>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <thread>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include "../platform/TestEngine.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "play/Utils.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kReplay = BRASQUEL_TEST_DIR "/characters/replays/hero_chest_win.json";
constexpr int kDefaultKills = 40;
constexpr const char* kMark = R"("anim":"win")";

// How many kills to aim: BRASQUEL_KILL_COUNT, else a count small enough for every build.
int killCount() {
    if (const char* n = std::getenv("BRASQUEL_KILL_COUNT")) {
        int count = std::atoi(n);
        if (count > 0) return count;
    }
    return kDefaultKills;
}

// The winning replay played headless to the end panel, its output thrown away and its trace
// written to `trace`.
class WinningRun {
public:
    WinningRun(const fs::path& data, const fs::path& trace) {
        std::vector<std::string> args = {BRASQUEL_EXE, "--headless", "--seed", "1",   "--data-dir", data.string(),
                                         "--script",   kReplay,      "--until", "END", "--trace",    trace.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, BRASQUEL_EXE, &quiet, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&quiet);
    }
    WinningRun(const WinningRun&) = delete;
    WinningRun& operator=(const WinningRun&) = delete;
    ~WinningRun() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            wait();
        }
    }

    bool started() const { return pid_ > 0; }
    bool running() {
        int status = 0;
        if (pid_ <= 0) return false;
        if (waitpid(pid_, &status, WNOHANG) == 0) return true;
        status_ = status;
        pid_ = -1;
        return false;
    }
    void killNow() {
        if (pid_ > 0) kill(pid_, SIGKILL);
    }
    // The exit status; the run is reaped.
    int wait() {
        if (pid_ > 0) {
            while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
            }
            pid_ = -1;
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    int status_ = 0;
};

// The run's wall time at which its trace first holds `mark`; nothing when the run ended without it.
std::optional<Clock::time_point> waitForMark(WinningRun& run, const fs::path& trace, const std::string& mark) {
    std::string seen;
    std::ifstream in;
    while (run.running()) {
        if (!in.is_open()) in.open(trace);
        if (in.is_open()) {
            in.clear();
            std::string more((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            seen += more;
            if (seen.find(mark) != std::string::npos) return Clock::now();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return std::nullopt;
}

enum class Outcome { BeforeTheWin, AfterTheWin, Mixed };

struct Found {
    Outcome outcome;
    std::string store;  // what the next start reads, for the message
};

// What the game would find on its next start.
Found readStore(const fs::path& data) {
    engine::Log quiet;
    engine::SettingsStore store(data / "settings.sqlite3", quiet);
    int level = store.GetInt(Utils::Keys::level, 0);
    int coins = store.GetInt(Utils::Keys::coin, 0);
    bool world = store.HasKey(Utils::Keys::worldSelected);
    std::string text = "level " + std::to_string(level) + ", coins " + std::to_string(coins) +
                       (world ? ", world " + std::to_string(store.GetInt(Utils::Keys::worldSelected)) : ", no world");
    // Before the win the store holds at most the level the replay was started at (the first).
    if (level == 0 && coins == 0 && (!world || store.GetInt(Utils::Keys::worldSelected) == 1))
        return {Outcome::BeforeTheWin, text};
    if (level == 1 && coins == 300 && store.GetInt(Utils::Keys::worldSelected) == 1) return {Outcome::AfterTheWin, text};
    return {Outcome::Mixed, text};
}

// A win is stored whole or not at all: the process killed at any moment, around the end sequence
// above all, leaves either the store before the win or the one after the level advance and the
// coins it paid, never one without the other.
TEST(KillDuringWin, LeavesTheStoreBeforeOrAfterTheWholeWin) {
    enginetest::TempDir dir;
    fs::path data = dir.path / "data";
    fs::path trace = dir.path / "trace.jsonl";
    auto fresh = [&] {
        fs::remove_all(data);
        fs::remove(trace);
    };

    // The kills are aimed from the hero's win animation, a second of game time before the end
    // panel: the stretch from there to the run's exit, measured here on this machine, holds the
    // end sequence and its saves near its end, and a kill is sent somewhere along it. The
    // shortest of a few runs is taken: a busy machine only ever makes a run longer.
    std::vector<double> toExit;
    for (int i = 0; i < 5; ++i) {
        fresh();
        WinningRun run(data, trace);
        ASSERT_TRUE(run.started());
        auto mark = waitForMark(run, trace, kMark);
        ASSERT_TRUE(mark.has_value()) << "the run ended without its hero winning";
        int status = run.wait();
        toExit.push_back(std::chrono::duration<double>(Clock::now() - *mark).count());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the replay does not play to its end";
        ASSERT_EQ(readStore(data).outcome, Outcome::AfterTheWin) << readStore(data).store;
    }
    double stretch = *std::min_element(toExit.begin(), toExit.end());

    const int kills = killCount();
    std::mt19937 jitter(20240917);
    std::uniform_real_distribution<double> spread(-0.03, 0.03);
    int before = 0, after = 0, ended = 0;
    std::vector<std::string> mixed;
    for (int i = 0; i < kills; ++i) {
        fresh();
        double at = stretch * (0.1 + 0.9 * (i + 0.5) / kills + spread(jitter));
        WinningRun run(data, trace);
        ASSERT_TRUE(run.started());
        auto mark = waitForMark(run, trace, kMark);
        if (mark) std::this_thread::sleep_until(*mark + std::chrono::duration<double>(std::max(0.0, at)));
        run.killNow();
        int status = run.wait();
        if (!WIFSIGNALED(status)) ++ended;
        Found found = readStore(data);
        switch (found.outcome) {
            case Outcome::BeforeTheWin: ++before; break;
            case Outcome::AfterTheWin: ++after; break;
            case Outcome::Mixed:
                mixed.push_back("kill " + std::to_string(i) + " at " + std::to_string(at * 1000) +
                                " ms after the win animation: " + found.store);
                break;
        }
    }
    std::cout << kills << " kills over the last " << stretch * 1000 << " ms of the run: " << before
              << " before the win, " << after << " after it (" << ended << " of them had ended), " << mixed.size()
              << " mixed\n";
    for (const auto& m : mixed) ADD_FAILURE() << m;
}

}  // namespace
