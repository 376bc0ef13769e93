#include "app/SolverPlay.h"

#include "app/LevelFileChoice.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "app/Game.h"
#include "app/InQuotes.h"
#include "app/Runner.h"
#include "mechanics/RopeNode.h"
#include "mechanics/StickBarrier.h"
#include "mechanics/TouchManager.h"
#include "platform/Camera.h"
#include "platform/Clock.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PhysicsWorld.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Rigidbody2D.h"
#include "play/Utils.h"
#include "session/GameManager.h"
#include "session/LevelList.h"
#include "session/LevelOverride.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

constexpr float kRestingSpeed = 0.05f;                          // units a second
constexpr float kRestingSpin = 5.f;                             // degrees a second
constexpr int kSettledFrames = 6;     // a tenth of a second at rest counts as settled
constexpr int kStillFrames = 180;     // three seconds with nothing moving: nothing will happen any more
constexpr double kAfterEnd = 5.0;     // the end panel comes within this once the level is decided
constexpr double kFirstWaitMin = 0.25;  // after the level starts playing, before the first move
constexpr float kCutReach = 0.6f;     // half the length of a swipe across a rope

// A moment rounded up to the hundredth, so that scripts read well; the move comes on the next
// frame from it, as it would at the exact moment.
double upToHundredth(double t) { return std::ceil(t * 100.0 - 1e-6) / 100.0; }

bool onScreen(const engine::Camera& cam, Vec2 world) {
    Vec2 s = cam.WorldToScreenPoint(world);
    using R = engine::Renderer;
    return s.x >= 0.f && s.x <= float(R::kWidth) && s.y >= 0.f && s.y <= float(R::kHeight);
}

// The pin a touch at that collider starts, as the touch input finds it.
const StickBarrier* pinOf(const engine::Collider2D& c) {
    if (auto* pin = c.gameObject().GetComponent<StickBarrier>()) return pin;
    if (auto* body = c.attachedRigidbody()) return body->gameObject().GetComponent<StickBarrier>();
    return nullptr;
}

// Everything of the level at rest: no pin on its way, no body moving.
bool levelAtRest(engine::Engine& engine) {
    for (auto& o : engine.objects()) {
        if (o->destroyed() || !o->activeInHierarchy()) continue;
        for (StickBarrier* pin : o->GetComponents<StickBarrier>())
            if (pin->beginMove) return false;
        auto* body = o->GetComponent<engine::Rigidbody2D>();
        if (!body || !body->simulated() || body->bodyType() != engine::RigidbodyType2D::Dynamic || !body->isAwake())
            continue;
        if (body->velocity().length() > kRestingSpeed || std::fabs(body->angularVelocity()) > kRestingSpin)
            return false;
    }
    return true;
}

struct LevelPieces {
    std::vector<StickBarrier*> pins;                         // every pin, in the order the level made them
    std::vector<std::pair<const engine::GameObject*, std::vector<RopeNode*>>> ropes;  // nodes by rope
    const TouchManager* touch = nullptr;
};

LevelPieces pieces(engine::Engine& engine) {
    LevelPieces p;
    for (auto& o : engine.objects()) {
        if (o->destroyed()) continue;
        for (StickBarrier* pin : o->GetComponents<StickBarrier>()) p.pins.push_back(pin);
        if (auto* t = o->GetComponent<TouchManager>(); t && !p.touch) p.touch = t;
        if (auto* node = o->GetComponent<RopeNode>()) {
            const engine::GameObject* rope = node->gRopeParent ? node->gRopeParent : o.get();
            auto at = std::find_if(p.ropes.begin(), p.ropes.end(), [&](auto& r) { return r.first == rope; });
            if (at == p.ropes.end()) p.ropes.push_back({rope, {node}});
            else at->second.push_back(node);
        }
    }
    return p;
}

// A point of the pin the player can touch: on screen, and where the touch input finds this pin
// first. The middle when it is free (`middle` set), else a point further along the pin.
std::optional<Vec2> tapPoint(engine::Engine& engine, const StickBarrier& pin, const engine::Camera& cam, int mask,
                             bool& middle) {
    auto* collider = pin.gameObject().GetComponent<engine::Collider2D>();
    if (!collider) return std::nullopt;
    engine::Rect b = collider->bounds();
    Vec2 c = b.center();
    Vec2 along = b.w >= b.h ? Vec2{b.w * 0.5f, 0.f} : Vec2{0.f, b.h * 0.5f};
    for (float f : {0.f, -0.5f, 0.5f, -0.8f, 0.8f}) {
        Vec2 p = c + along * f;
        if (!onScreen(cam, p)) continue;
        engine::RaycastHit2D hit = engine.physics().Raycast(p, {}, 0.f, mask);
        if (!hit || pinOf(*hit.collider) != &pin) continue;
        middle = f == 0.f;
        return p;
    }
    return std::nullopt;
}

// A stroke across the rope at one of its nodes (the middle first) that the touch input takes for this rope.
std::optional<std::pair<Vec2, Vec2>> cutStroke(engine::Engine& engine, const std::vector<RopeNode*>& nodes,
                                               const engine::Camera& cam, int mask) {
    Vec2 along = nodes.back()->gameObject().position() - nodes.front()->gameObject().position();
    if (along.length() < 1e-4f) along = {0.f, -1.f};
    along = along * (1.f / along.length());
    Vec2 across{-along.y * kCutReach, along.x * kCutReach};
    std::vector<std::size_t> order;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        std::size_t mid = nodes.size() / 2;
        std::size_t i = k % 2 ? mid - (k + 1) / 2 : mid + k / 2;
        if (i < nodes.size()) order.push_back(i);
    }
    for (std::size_t i : order) {
        Vec2 at = nodes[i]->gameObject().position();
        Vec2 from = at - across, to = at + across;
        if (!onScreen(cam, from) || !onScreen(cam, to)) continue;
        Vec2 stroke = to - from;
        engine::RaycastHit2D hit = engine.physics().Raycast(from, stroke, stroke.length(), mask);
        if (!hit || hit.collider->gameObject().tag != "Rope") continue;
        auto* node = hit.collider->gameObject().GetComponent<RopeNode>();
        if (node && std::find(nodes.begin(), nodes.end(), node) != nodes.end()) return std::pair{from, to};
    }
    return std::nullopt;
}

PlaySnapshot snapshot(engine::Engine& engine, double at) {
    PlaySnapshot s;
    s.at = at;
    engine::Camera* cam = engine.renderer().mainCamera();
    LevelPieces p = pieces(engine);
    if (!cam || !p.touch) return s;
    for (std::size_t i = 0; i < p.pins.size(); ++i) {
        StickBarrier& pin = *p.pins[i];
        if (!pin.gameObject().activeInHierarchy() || pin.stateName() != "resting") continue;
        bool middle = false;
        auto point = tapPoint(engine, pin, *cam, p.touch->lmTouch, middle);
        if (!point) continue;
        SolverMove m;
        m.kind = SolverMove::Kind::Tap;
        m.target = static_cast<int>(i);
        m.name = pin.gameObject().name;
        m.from = *point;
        // The runner taps a named object at its collider's middle, the first one of that name.
        m.byName = middle && !m.name.empty() && engine.Find(m.name) == &pin.gameObject();
        s.moves.push_back(m);
    }
    for (std::size_t j = 0; j < p.ropes.size(); ++j) {
        auto& [rope, nodes] = p.ropes[j];
        bool cut = std::any_of(nodes.begin(), nodes.end(), [](RopeNode* n) { return n->cut(); });
        if (cut || !rope->activeInHierarchy()) continue;
        auto stroke = cutStroke(engine, nodes, *cam, p.touch->lmTouch);
        if (!stroke) continue;
        SolverMove m;
        m.kind = SolverMove::Kind::Cut;
        m.target = static_cast<int>(j);
        m.name = rope->name;
        m.from = stroke->first;
        m.to = stroke->second;
        s.moves.push_back(m);
    }
    return s;
}

// Follows the play frame by frame: takes the snapshots, notes the end, and says when to stop.
class PlayWatch {
public:
    PlayWatch(engine::Engine& engine, const PlayRequest& request, PlayResult& out)
        : engine_(engine), request_(request), out_(out) {}

    // True when the play has nothing more to show.
    bool afterFrame() {
        const double t = engine_.time().time;
        GameManager* gm = GameManager::Instance();
        if (!gm) return t > kTimeoutAfterLastMove;
        if (!playingAt_ && gm->gameState == GameManager::GAMESTATE::PLAYING) playingAt_ = t;
        still_ = levelAtRest(engine_) ? still_ + 1 : 0;
        if (!out_.end && gm->gameState.over()) out_.end = t;
        // The waits are taken even after the end: on another seed the level may still be playing then.
        const bool root = request_.moves.empty();
        if (root) {
            if (!playingAt_) return t > kTimeoutAfterLastMove;
            const double since = t - *playingAt_;
            if (!out_.longWait && since >= kFirstWaitMin && (still_ >= kSettledFrames || since >= kLongWaitCap))
                out_.longWait = snapshot(engine_, upToHundredth(t));
        } else {
            const double last = request_.moves.back().at;
            if (t + 1e-9 < last) return false;
            if (!out_.shortWait && t + 1e-9 >= last + kShortWait)
                out_.shortWait = snapshot(engine_, upToHundredth(t));
            if (out_.shortWait && !out_.longWait && (still_ >= kSettledFrames || t + 1e-9 >= last + kLongWaitCap))
                out_.longWait = snapshot(engine_, upToHundredth(t));
        }
        if (!out_.longWait) return false;
        if (out_.end) return gm->endPanelShown() || t >= *out_.end + kAfterEnd;
        return timedOut(root ? *playingAt_ : request_.moves.back().at, t);
    }

private:
    // Nothing has moved for a while, or the level has had its time.
    bool timedOut(double since, double t) const {
        return still_ >= kStillFrames || t >= since + kTimeoutAfterLastMove;
    }

    engine::Engine& engine_;
    const PlayRequest& request_;
    PlayResult& out_;
    std::optional<double> playingAt_;
    int still_ = 0;
};

// The level to play, as the runner's --level and --level-file set it; an exit code when it is not there.
int chooseLevel(engine::Engine& engine, const PlayRequest& request, std::string& path) {
    if (!request.levelFile.empty()) {
        if (int code = chooseLevelFile(engine, request.levelFile, LevelOverride::state().file)) return code;
        path = LevelOverride::state().file;
    }
    if (request.levelNumber) {
        const int n = *request.levelNumber;
        if (!request.levelFile.empty()) {
            if (n > Utils::LEVEL_NUMBERS) {
                std::fprintf(stderr, "brasquel: --solve %d: no such level, the game has levels 1 to %d\n", n,
                             Utils::LEVEL_NUMBERS);
                return 2;
            }
        } else {
            // An unreadable list has been logged already; it is the assets that are at fault, not the number.
            auto list = session::LevelList::Load(engine);
            if (!list) return 1;
            if (static_cast<std::size_t>(n) > list->size()) {
                std::fprintf(stderr, "brasquel: --solve %d: no such level, the level list holds levels 1 to %zu\n",
                             n, list->size());
                return 2;
            }
            path = list->files()[static_cast<std::size_t>(n) - 1];
        }
        Utils::setLevel(n - 1);
    }
    return 0;
}

}  // namespace

nlohmann::json PlaySnapshot::toJson() const {
    nlohmann::json moveList = nlohmann::json::array();
    for (auto& m : moves) moveList.push_back(m.toJson());
    return {{"at", at}, {"moves", moveList}};
}

PlaySnapshot PlaySnapshot::fromJson(const nlohmann::json& j) {
    PlaySnapshot s;
    s.at = j.value("at", 0.0);
    if (j.contains("moves") && j["moves"].is_array())
        for (auto& m : j["moves"])
            if (auto move = SolverMove::fromJson(m)) s.moves.push_back(*move);
    return s;
}

nlohmann::json PlayResult::toJson() const {
    nlohmann::json j = {{"code", code},   {"outcome", outcome}, {"cause", cause}, {"stopped", stopped},
                        {"quest", quest}, {"pins", pins},       {"ropes", ropes}, {"levelPath", levelPath}};
    j["end"] = end ? nlohmann::json(*end) : nlohmann::json(nullptr);
    if (shortWait) j["shortWait"] = shortWait->toJson();
    if (longWait) j["longWait"] = longWait->toJson();
    return j;
}

PlayResult PlayResult::fromJson(const nlohmann::json& j) {
    PlayResult r;
    if (!j.is_object()) {
        r.code = 1;
        return r;
    }
    r.code = j.value("code", 1);
    r.outcome = j.value("outcome", "");
    r.cause = j.value("cause", "");
    r.stopped = j.value("stopped", 0.0);
    r.quest = j.value("quest", "");
    r.pins = j.value("pins", 0);
    r.ropes = j.value("ropes", 0);
    r.levelPath = j.value("levelPath", "");
    if (j.contains("end") && j["end"].is_number()) r.end = j["end"].get<double>();
    if (j.contains("shortWait")) r.shortWait = PlaySnapshot::fromJson(j["shortWait"]);
    if (j.contains("longWait")) r.longWait = PlaySnapshot::fromJson(j["longWait"]);
    return r;
}

PlayResult playSequence(const PlayRequest& request) {
    PlayResult out;
    std::error_code ec;
    // Each play keeps its store in a folder of its own, gone when it ends.
    std::string pattern = (fs::temp_directory_path(ec) / "brasquel-solve-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        std::fprintf(stderr, "brasquel: cannot make a data folder under %s\n", inQuotes(pattern).c_str());
        out.code = 1;
        return out;
    }
    const fs::path dataDir = name.data();
    {
        engine::EngineConfig config;
        config.headless = true;
        config.assetsDir = request.assetsDir.empty() ? fs::path(BRASQUEL_ASSETS_DIR) : fs::path(request.assetsDir);
        config.dataDir = dataDir;
        config.seed = request.seed;
        config.lang = "en";
        config.country = "US";
        config.clock = engine::Clock::parseLocal("2026-01-05T12:00:00");
        engine::Engine engine(config);
        RunnerOptions options;
        options.headless = true;
        options.until = "solver";
        Runner runner(engine, options);
        try {
            registerGame(engine, &runner);
        } catch (const std::logic_error& e) {
            std::fprintf(stderr, "brasquel: %s\n", e.what());
            out.code = 1;
        }
        if (!out.code) out.code = chooseLevel(engine, request, out.levelPath);
        if (!out.code) {
            engine.StartScene("MainGame");
            PlayWatch watch(engine, request, out);
            runner.addUntil("solver", [&watch] { return watch.afterFrame(); });
            std::vector<ScriptAction> script;
            for (std::size_t i = 0; i < request.moves.size(); ++i) script.push_back(request.moves[i].action(i));
            out.code = runner.run(std::move(script));
            out.stopped = engine.time().time;
            nlohmann::json level = runner.report()["level"];
            std::string state = level.is_object() ? level.value("state", "") : "";
            if (level.is_object() && level["outcome"].is_string()) state = level["outcome"].get<std::string>();
            if (state == "WIN" || state == "LOSE") {
                out.outcome = state;
                out.cause = level["cause"].is_string() ? level["cause"].get<std::string>()
                            : state == "WIN"          ? "goal"
                                                      : "hero died";
            } else {
                out.outcome = "LOSE";
                out.cause = "timeout";
            }
            if (level.is_object() && level["questType"].is_string()) out.quest = level["questType"].get<std::string>();
            LevelPieces p = pieces(engine);
            out.pins = static_cast<int>(p.pins.size());
            out.ropes = static_cast<int>(p.ropes.size());
        }
    }
    fs::remove_all(dataDir, ec);
    return out;
}

}  // namespace app
