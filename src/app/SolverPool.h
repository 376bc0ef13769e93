#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "app/SolverPlay.h"

namespace app {

// Runs plays in child processes of this one, a few at a time: each child plays one sequence and
// hands its result back through a pipe. A child that dies without a result counts as a play that
// did not run (code 1).
class SolverPool {
public:
    explicit SolverPool(int jobs) : jobs_(jobs < 1 ? 1 : jobs) {}

    // `done` is called in this process with the play's result; it may add more plays.
    // `showErrors`: the child's standard error stays the terminal's (the level's errors, said once).
    void add(PlayRequest request, std::function<void(PlayResult)> done, bool showErrors = false);
    // Plays until every play added, also by a `done`, has finished.
    void run();
    // Forgets the plays not started yet; those running finish.
    void drop() { waiting_.clear(); }
    // Plays started so far.
    std::size_t started() const { return started_; }

private:
    struct Waiting {
        PlayRequest request;
        std::function<void(PlayResult)> done;
        bool showErrors = false;
    };
    struct Child {
        int pid = -1;
        std::string output;
        std::function<void(PlayResult)> done;
    };
    void start(Waiting w);
    void finish(int fd);

    int jobs_;
    std::deque<Waiting> waiting_;
    std::map<int, Child> running_;  // by the read end of its pipe
    std::size_t started_ = 0;
};

}  // namespace app
