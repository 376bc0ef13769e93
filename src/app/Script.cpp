#include "app/Script.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/ComponentRegistry.h"

namespace app {

namespace {

bool readPoint(const nlohmann::json& j, engine::Vec2& out) { return engine::FieldCodec<engine::Vec2>::read(j, out); }

}  // namespace

std::optional<std::vector<ScriptAction>> parseScript(const nlohmann::json& script, std::string& error) {
    if (!script.is_array()) {
        error = "a script is a JSON array of actions";
        return std::nullopt;
    }
    std::vector<ScriptAction> out;
    static const std::vector<std::string> kinds = {"tap", "tap_at", "swipe", "press", "back", "advance_clock",
                                                   "screenshot"};
    for (std::size_t i = 0; i < script.size(); ++i) {
        const auto& j = script[i];
        auto fail = [&](const std::string& what) {
            error = "action " + std::to_string(i) + ": " + what;
            return std::nullopt;
        };
        if (!j.is_object()) return fail("expected an object");
        ScriptAction a;
        a.index = i;
        if (!j.contains("at") || !j["at"].is_number() || j["at"].get<double>() < 0)
            return fail("\"at\" must be a number of seconds, 0 or more");
        a.at = j["at"].get<double>();
        std::string kind;
        for (auto& [key, value] : j.items()) {
            if (key == "at" || key == "duration") continue;
            if (std::find(kinds.begin(), kinds.end(), key) == kinds.end()) return fail("unknown action \"" + key + "\"");
            if (!kind.empty()) return fail("one action per entry (\"" + kind + "\" and \"" + key + "\")");
            kind = key;
        }
        if (kind.empty()) return fail("no action");
        if (j.contains("duration") && kind != "swipe") return fail("\"duration\" belongs to a swipe");
        const auto& v = j[kind];
        if (kind == "tap" || kind == "press" || kind == "screenshot") {
            if (!v.is_string() || v.get<std::string>().empty()) return fail("\"" + kind + "\" takes a name");
            a.kind = kind == "tap" ? ScriptAction::Kind::Tap
                     : kind == "press" ? ScriptAction::Kind::Press
                                       : ScriptAction::Kind::Screenshot;
            a.name = v.get<std::string>();
        } else if (kind == "tap_at") {
            a.kind = ScriptAction::Kind::TapAt;
            if (!readPoint(v, a.from)) return fail("\"tap_at\" takes [x, y]");
        } else if (kind == "swipe") {
            a.kind = ScriptAction::Kind::Swipe;
            if (!v.is_array() || v.size() != 2 || !readPoint(v[0], a.from) || !readPoint(v[1], a.to))
                return fail("\"swipe\" takes [[x1, y1], [x2, y2]]");
            a.seconds = 0.1;
            if (j.contains("duration")) {
                if (!j["duration"].is_number() || j["duration"].get<double>() < 0)
                    return fail("\"duration\" must be seconds, 0 or more");
                a.seconds = j["duration"].get<double>();
            }
        } else if (kind == "back") {
            a.kind = ScriptAction::Kind::Back;
        } else if (kind == "advance_clock") {
            a.kind = ScriptAction::Kind::AdvanceClock;
            if (!v.is_number()) return fail("\"advance_clock\" takes seconds");
            a.seconds = v.get<double>();
        }
        out.push_back(a);
    }
    std::stable_sort(out.begin(), out.end(), [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
    return out;
}

std::optional<ScriptFile> parseScriptFile(const nlohmann::json& j, std::string& error) {
    ScriptFile out;
    if (j.is_array()) {
        auto actions = parseScript(j, error);
        if (!actions) return std::nullopt;
        out.actions = std::move(*actions);
        return out;
    }
    if (!j.is_object()) {
        error = "a script is a JSON array of actions, or a replay object";
        return std::nullopt;
    }
    for (auto& [key, value] : j.items()) {
        if (key == "level" || key == "scene" || key == "expect") {
            if (!value.is_string()) {
                error = "replay: \"" + key + "\" takes a string";
                return std::nullopt;
            }
        } else if (key != "actions") {
            error = "replay: unknown property \"" + key + "\"";
            return std::nullopt;
        }
    }
    out.level = j.value("level", std::string());
    out.scene = j.value("scene", std::string());
    out.expect = j.value("expect", std::string());
    auto actions = parseScript(j.contains("actions") ? j["actions"] : nlohmann::json::array(), error);
    if (!actions) return std::nullopt;
    out.actions = std::move(*actions);
    return out;
}

std::optional<ScriptFile> loadScript(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read script \"" + file + "\"";
        return std::nullopt;
    }
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = "script \"" + file + "\" is not valid JSON";
        return std::nullopt;
    }
    auto out = parseScriptFile(j, error);
    // A map beside the replay plays wherever the game is started from.
    if (out && !out->level.empty()) {
        std::error_code ec;
        auto beside = std::filesystem::path(file).parent_path() / out->level;
        if (std::filesystem::is_regular_file(beside, ec))
            out->level = std::filesystem::absolute(beside).lexically_normal().string();
    }
    return out;
}

}  // namespace app
