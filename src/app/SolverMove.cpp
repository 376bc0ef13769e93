#include "app/SolverMove.h"

#include <cmath>

#include "app/InQuotes.h"

namespace app {

namespace {

// Scripts keep points to the millimetre, so that a replay reads well and plays the same.
double rounded(float v) { return std::round(double(v) * 1000.0) / 1000.0; }

nlohmann::json point(engine::Vec2 p) { return nlohmann::json::array({rounded(p.x), rounded(p.y)}); }

bool readPoint(const nlohmann::json& j, engine::Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

}  // namespace

std::string SolverMove::label() const { return (kind == Kind::Tap ? "tap " : "cut ") + inQuotes(name); }

nlohmann::json SolverMove::scriptAction() const {
    if (kind == Kind::Tap && byName) return {{"at", at}, {"tap", name}};
    if (kind == Kind::Tap) return {{"at", at}, {"tap_at", point(from)}};
    return {{"at", at}, {"swipe", nlohmann::json::array({point(from), point(to)})}, {"duration", kCutSeconds}};
}

ScriptAction SolverMove::action(std::size_t index) const {
    ScriptAction a;
    a.index = index;
    a.at = at;
    using K = ScriptAction::Kind;
    a.kind = kind == Kind::Tap ? (byName ? K::Tap : K::TapAt) : K::Swipe;
    if (byName) a.name = name;
    // The same rounded points a written replay holds, so that the solve and the replay play alike.
    a.from = {float(rounded(from.x)), float(rounded(from.y))};
    a.to = {float(rounded(to.x)), float(rounded(to.y))};
    a.seconds = kCutSeconds;
    return a;
}

nlohmann::json SolverMove::toJson() const {
    nlohmann::json j = {{"move", kind == Kind::Tap ? "tap" : "cut"}, {"target", target}, {"name", name},
                        {"at", at}, {"from", point(from)}};
    if (kind == Kind::Cut) j["to"] = point(to);
    if (byName) j["byName"] = true;
    j["action"] = scriptAction();  // the move as a replay writes it, so that tools need not rebuild it
    return j;
}

std::optional<SolverMove> SolverMove::fromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    SolverMove m;
    std::string kind = j.value("move", "");
    if (kind != "tap" && kind != "cut") return std::nullopt;
    m.kind = kind == "tap" ? Kind::Tap : Kind::Cut;
    if (!j.contains("target") || !j["target"].is_number_integer()) return std::nullopt;
    m.target = j["target"].get<int>();
    m.name = j.value("name", "");
    if (!j.contains("at") || !j["at"].is_number()) return std::nullopt;
    m.at = j["at"].get<double>();
    if (!j.contains("from") || !readPoint(j["from"], m.from)) return std::nullopt;
    if (m.kind == Kind::Cut && (!j.contains("to") || !readPoint(j["to"], m.to))) return std::nullopt;
    m.byName = m.kind == Kind::Tap && j.value("byName", false) && !m.name.empty();
    return m;
}

}  // namespace app
