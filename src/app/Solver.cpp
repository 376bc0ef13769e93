#include "app/Solver.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "app/InQuotes.h"
#include "app/SolverPool.h"

namespace app {

namespace {

namespace fs = std::filesystem;

// A level with more sequences than this is a level no player could think through either: the
// search stops growing and the summary says it was cut short.
constexpr std::size_t kMaxSequences = 20000;
constexpr int kMaxTapsPerPin = 2;  // a free pin there and back; a pin that bounced back, once more

struct Sequence {
    std::vector<SolverMove> moves;
    std::vector<PlayResult> results;  // by seed
    std::size_t pending = 0;

    // "WIN", "LOSE", or "SEED" when the seeds disagree.
    std::string verdict() const {
        bool win = false, lose = false;
        for (auto& r : results) (r.outcome == "WIN" ? win : lose) = true;
        return win && lose ? "SEED" : win ? "WIN" : "LOSE";
    }
    // The causes the seeds name, the commonest first.
    std::vector<std::string> causes() const {
        std::map<std::string, int> count;
        for (auto& r : results) ++count[r.cause];
        std::vector<std::pair<int, std::string>> byCount;
        for (auto& [c, n] : count) byCount.push_back({-n, c});
        std::sort(byCount.begin(), byCount.end());
        std::vector<std::string> out;
        for (auto& [n, c] : byCount) out.push_back(c);
        return out;
    }
    // When the level was decided at the latest over the seeds; never when a seed ran out of time.
    double lastEnd() const {
        double t = 0;
        for (auto& r : results) t = std::max(t, r.end ? *r.end : 1e9);
        return t;
    }
    std::string text() const {
        if (moves.empty()) return "(no move)";
        std::string s;
        char at[32];
        for (auto& m : moves) {
            std::snprintf(at, sizeof at, " at %.2f s", m.at);
            s += (s.empty() ? "" : ", ") + m.label() + at;
        }
        return s;
    }
};

class Search {
public:
    Search(int jobs, PlayRequest base, std::vector<std::uint64_t> seeds)
        : base_(std::move(base)), seeds_(std::move(seeds)), pool_(jobs) {}

    // Exit code of the search itself: 0 every play ran.
    int run() {
        add({});
        pool_.run();
        return failure_;
    }

    const std::vector<Sequence>& sequences() const { return sequences_; }
    std::size_t plays() const { return pool_.started(); }
    std::size_t pruned() const { return pruned_; }
    bool truncated() const { return truncated_; }
    const PlayResult& first() const { return sequences_.front().results.front(); }

private:
    void add(std::vector<SolverMove> moves) {
        if (sequences_.size() >= kMaxSequences) {
            truncated_ = true;
            return;
        }
        std::size_t id = sequences_.size();
        sequences_.push_back({std::move(moves), std::vector<PlayResult>(seeds_.size()), seeds_.size()});
        for (std::size_t s = 0; s < seeds_.size(); ++s) {
            PlayRequest r = base_;
            r.seed = seeds_[s];
            r.moves = sequences_[id].moves;
            // The level's own errors are said once, by the first play of the level.
            bool show = id == 0 && s == 0;
            pool_.add(std::move(r), [this, id, s](PlayResult result) { done(id, s, std::move(result)); }, show);
        }
    }

    void done(std::size_t id, std::size_t seed, PlayResult result) {
        if (failure_) return;
        if (result.code == 2 && id != 0) {
            // A move the first seed offered is not there on this seed (a pin already gone or still
            // moving): the player could not make that sequence here, so it does not win here either.
            result = PlayResult{};
            result.outcome = "LOSE";
            result.cause = "move unavailable";
        }
        if (result.code) {
            // The first play has said why (a level that does not load, a number with no level);
            // a later one failing is a fault of the game, said here.
            if (id != 0)
                std::fprintf(stderr, "brasquel: --solve: the play of %s on seed %llu did not run (exit code %d)\n",
                             sequences_[id].text().c_str(), static_cast<unsigned long long>(seeds_[seed]), result.code);
            failure_ = id == 0 ? result.code : 1;
            pool_.drop();
            return;
        }
        Sequence& q = sequences_[id];
        q.results[seed] = std::move(result);
        if (--q.pending == 0) extend(id);
    }

    // The sequences one move longer, after each wait, unless the level was decided before the move.
    void extend(std::size_t id) {
        const Sequence q = sequences_[id];
        const PlayResult& first = q.results.front();
        // The waits are the first seed's: the moment it came to rest, and what it offered then.
        std::vector<const PlaySnapshot*> waits;
        const bool root = q.moves.empty();
        if (!root && first.shortWait) waits.push_back(&*first.shortWait);
        // The long wait only where timing matters: the level still moved after the short one.
        if (first.longWait && (root || (first.shortWait && first.longWait->at > first.shortWait->at + 0.05)))
            waits.push_back(&*first.longWait);
        for (const PlaySnapshot* wait : waits) {
            bool decided = std::all_of(q.results.begin(), q.results.end(),
                                       [&](const PlayResult& r) { return r.end && *r.end <= wait->at + 1e-9; });
            if (decided) {
                ++pruned_;
                continue;
            }
            for (const SolverMove& m : wait->moves) {
                if (m.kind == SolverMove::Kind::Tap) {
                    auto taps = std::count_if(q.moves.begin(), q.moves.end(), [&](const SolverMove& p) {
                        return p.kind == SolverMove::Kind::Tap && p.target == m.target;
                    });
                    if (taps >= kMaxTapsPerPin) continue;
                }
                std::vector<SolverMove> next = q.moves;
                next.push_back(m);
                next.back().at = wait->at;
                add(std::move(next));
            }
        }
    }

    PlayRequest base_;
    std::vector<std::uint64_t> seeds_;
    SolverPool pool_;
    std::vector<Sequence> sequences_;
    std::size_t pruned_ = 0;
    bool truncated_ = false;
    int failure_ = 0;
};

nlohmann::json sequenceJson(const Sequence& q, const std::vector<std::uint64_t>& seeds) {
    nlohmann::json moves = nlohmann::json::array();
    for (auto& m : q.moves) moves.push_back(m.toJson());
    nlohmann::json bySeed = nlohmann::json::array();
    for (std::size_t s = 0; s < seeds.size(); ++s) {
        const PlayResult& r = q.results[s];
        bySeed.push_back({{"seed", seeds[s]}, {"outcome", r.outcome}, {"cause", r.cause},
                          {"end", r.end ? nlohmann::json(*r.end) : nlohmann::json(nullptr)}});
    }
    auto causes = q.causes();
    return {{"sequence", q.text()}, {"moves", moves}, {"outcome", q.verdict()},
            {"cause", causes.empty() ? std::string() : causes.front()}, {"seeds", bySeed}};
}

// The path a replay beside `replay` names the level by: a map file relative to the replay's folder,
// a resource path as it is.
std::string levelForReplay(const std::string& level, const std::string& replay) {
    std::error_code ec;
    if (!fs::path(level).is_absolute()) return level;
    fs::path folder = fs::absolute(fs::path(replay), ec).lexically_normal().parent_path();
    fs::path rel = fs::path(level).lexically_relative(folder);
    // Beside the replay or near it, as the committed replays name their maps; a map that shares no
    // folder with the replay but the root keeps its whole path.
    auto up = std::count_if(rel.begin(), rel.end(), [](const fs::path& part) { return part == ".."; });
    auto depth = std::distance(folder.relative_path().begin(), folder.relative_path().end());
    if (rel.empty() || up >= depth) return level;
    return rel.generic_string();
}

bool writeFile(const std::string& file, const std::string& text, const char* what) {
    std::ofstream out(file, std::ios::trunc);
    out << text;
    out.flush();
    if (out) return true;
    std::fprintf(stderr, "brasquel: cannot write %s %s\n", what, inQuotes(file).c_str());
    return false;
}

}  // namespace

int solve(const RunnerOptions& options) {
    PlayRequest base;
    base.assetsDir = options.assetsDir;
    // --solve N plays entry N of the list, or the --level-file map as level N; anything else is a map.
    int number = 0;
    bool isNumber = !options.solve.empty() && options.solve.find_first_not_of("0123456789") == std::string::npos;
    if (isNumber) {
        try {
            number = std::stoi(options.solve);
        } catch (const std::exception&) {
            number = 0;
        }
        if (number < 1) {
            std::fprintf(stderr, "brasquel: --solve takes a level number of 1 or more, or a map file, got %s\n",
                         inQuotes(options.solve).c_str());
            return 2;
        }
        base.levelNumber = number;
        base.levelFile = options.levelFile;
    } else {
        if (!options.levelFile.empty()) {
            std::fprintf(stderr, "brasquel: --solve names a map already; --level-file goes with a level number\n");
            return 2;
        }
        base.levelFile = options.solve;
    }
    const int count = options.seeds.value_or(5);
    const std::uint64_t firstSeed = options.seed.value_or(1);
    std::vector<std::uint64_t> seeds;
    for (int i = 0; i < count; ++i) seeds.push_back(firstSeed + static_cast<std::uint64_t>(i));

    Search search(options.jobs ? *options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency())),
                  base, seeds);
    if (int code = search.run()) return code;

    const auto& all = search.sequences();
    std::vector<const Sequence*> order;
    for (auto& q : all) order.push_back(&q);
    // Shorter sequences first; then by the pins they pull, and the earlier wait first.
    std::stable_sort(order.begin(), order.end(), [](const Sequence* a, const Sequence* b) {
        if (a->moves.size() != b->moves.size()) return a->moves.size() < b->moves.size();
        for (std::size_t i = 0; i < a->moves.size(); ++i) {
            const SolverMove &x = a->moves[i], &y = b->moves[i];
            if (x.label() != y.label()) return x.label() < y.label();
            if (x.at != y.at) return x.at < y.at;
        }
        return false;
    });
    nlohmann::json winning = nlohmann::json::array(), losing = nlohmann::json::array(),
                   mixed = nlohmann::json::array();
    const Sequence* shortest = nullptr;
    std::size_t wins = 0;
    for (const Sequence* q : order) {
        std::string verdict = q->verdict();
        auto causes = q->causes();
        std::string why;
        for (auto& c : causes) why += (why.empty() ? "" : ", ") + c;
        if (verdict == "SEED") {
            std::string seedsWon;
            for (std::size_t s = 0; s < seeds.size(); ++s)
                if (q->results[s].outcome == "WIN") seedsWon += " " + std::to_string(seeds[s]);
            std::printf("SEED  %s  (WIN on seed%s; %s)\n", q->text().c_str(), seedsWon.c_str(), why.c_str());
            mixed.push_back(sequenceJson(*q, seeds));
            continue;
        }
        std::printf("%-4s  %s  (%s)\n", verdict.c_str(), q->text().c_str(), why.c_str());
        if (verdict == "WIN") {
            ++wins;
            winning.push_back(sequenceJson(*q, seeds));
            if (!shortest || q->moves.size() < shortest->moves.size() ||
                (q->moves.size() == shortest->moves.size() && q->lastEnd() < shortest->lastEnd()))
                shortest = q;
        } else {
            losing.push_back(sequenceJson(*q, seeds));
        }
    }
    const PlayResult& facts = search.first();
    std::printf("%s: %zu sequences (%zu plays, %zu waits cut off by the level's end): %zu winning (%.1f %%), "
                "%zu losing, %zu depending on the seed\n",
                facts.levelPath.c_str(), all.size(), search.plays(), search.pruned(), wins,
                all.empty() ? 0.0 : 100.0 * double(wins) / double(all.size()), losing.size(), mixed.size());
    if (search.truncated())
        std::printf("the search stopped at %zu sequences: the summary covers those\n", all.size());
    nlohmann::json summary = {
        {"level", facts.levelPath},
        {"levelNumber", base.levelNumber ? nlohmann::json(*base.levelNumber) : nlohmann::json(nullptr)},
        {"quest", facts.quest},
        {"pins", facts.pins},
        {"ropes", facts.ropes},
        {"seeds", seeds},
        {"waits", {{"short", kShortWait}, {"longCap", kLongWaitCap}, {"timeout", kTimeoutAfterLastMove}}},
        {"sequencesTried", all.size()},
        {"plays", search.plays()},
        {"pruned", search.pruned()},
        {"truncated", search.truncated()},
        {"winning", winning},
        {"losing", losing},
        {"seedDependent", mixed},
        {"winShare", all.empty() ? 0.0 : double(wins) / double(all.size())},
        {"dependsOnSeed", !mixed.empty()},
        {"shortestWin", shortest ? sequenceJson(*shortest, seeds) : nlohmann::json(nullptr)},
    };
    int code = 0;
    if (options.solveJson.empty()) {
        std::printf("%s\n", summary.dump(2).c_str());
    } else if (!writeFile(options.solveJson, summary.dump(2) + "\n", "the summary")) {
        code = 1;
    }
    std::fflush(stdout);
    if (!options.writeReplay.empty()) {
        if (!shortest) {
            std::fprintf(stderr, "brasquel: --write-replay: no sequence wins on every seed, no replay written\n");
            return 1;
        }
        nlohmann::json actions = nlohmann::json::array();
        for (auto& m : shortest->moves) actions.push_back(m.scriptAction());
        nlohmann::json replay = {{"level", levelForReplay(facts.levelPath, options.writeReplay)},
                                 {"expect", "WIN"},
                                 {"actions", actions}};
        if (!writeFile(options.writeReplay, replay.dump(1) + "\n", "the replay")) code = 1;
    }
    return code;
}

}  // namespace app
