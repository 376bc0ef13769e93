/*
 * Turns the JSON of a script into a time-ordered list of actions, or into one error message.
 * loadScript reads and parses the text, parseScriptFile tells a plain array from a replay object,
 * and parseScript checks the entries one by one with the small value readers above it. The first
 * problem ends the work: an empty optional comes back with `error` set, and outer functions pass
 * it on unchanged. Shape and ranges are checked here, but not whether a named object or scene
 * exists.
 */
#include "app/Script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "app/InQuotes.h"
#include "app/Seconds.h"

namespace app {

namespace {

// What a value is, for a message: a number as written, else its JSON type.
std::string described(const nlohmann::json& v) {
    if (v.is_number()) return v.dump();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    // Only the type is named, so a long array or string never fills the message: null gives "a
    // JSON null".
    return std::string("a JSON ") + v.type_name();
}

// Seconds of game or clock time: a number within the runner's bounds.
std::optional<double> seconds(const nlohmann::json& v) {
    // The type check comes first because get<double> throws on a string or null.
    if (!v.is_number()) return std::nullopt;
    double s = v.get<double>();
    if (!acceptableSeconds(s)) return std::nullopt;
    return s;
}

// A coordinate in world units: a number that a float holds.
std::optional<float> coordinate(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    // Compared as a double before the cast, since converting a value outside float's range is
    // undefined: 1e39 is refused, the limit being about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// [x, y] in world units.
bool readPoint(const nlohmann::json& v, engine::Vec2& out) {
    if (!v.is_array() || v.size() != 2) return false;
    auto x = coordinate(v[0]), y = coordinate(v[1]);
    if (!x || !y) return false;
    // Written only once both coordinates are good, so a failed read leaves `out` as it was.
    out = {*x, *y};
    return true;
}

}  // namespace

std::optional<std::vector<ScriptAction>> parseScript(const nlohmann::json& script, std::string& error) {
    if (!script.is_array()) {
        error = "a script is a JSON array of actions";
        return std::nullopt;
    }
    std::vector<ScriptAction> out;
    // A new action needs its key here and a branch in the chain below; with the key alone, the
    // entry would pass as a Tap with an empty name.
    static const std::vector<std::string> kinds = {"tap", "tap_at", "swipe", "press", "back", "advance_clock",
                                                   "screenshot"};
    for (std::size_t i = 0; i < script.size(); ++i) {
        const auto& j = script[i];
        // Indexes count from 0, so the third entry is reported as "action 2".
        auto fail = [&](const std::string& what) {
            error = "action " + std::to_string(i) + ": " + what;
            return std::nullopt;
        };
        auto badSeconds = [&](const std::string& key, const nlohmann::json& v) {
            return fail(inQuotes(key) + " takes " + kSecondsRange + ", got " + described(v));
        };
        if (!j.is_object()) return fail("expected an object, got " + described(j));
        ScriptAction a;
        // Kept because the sort at the end moves entries away from their place in the script.
        a.index = i;
        auto at = j.find("at");
        if (at == j.end()) return fail("no \"at\": when the action comes, in " + std::string(kSecondsRange));
        if (auto s = seconds(*at)) a.at = *s;
        else return badSeconds("at", *at);
        std::string kind;
        // Leaves exactly one action key in `kind`. The JSON object iterates in key order, not as
        // written, so an entry with both "tap" and "back" is reported as "back" and "tap".
        for (auto& [key, value] : j.items()) {
            if (key == "at" || key == "duration") continue;
            if (std::find(kinds.begin(), kinds.end(), key) == kinds.end()) return fail("unknown action " + inQuotes(key));
            if (!kind.empty()) return fail("one action per entry (" + inQuotes(kind) + " and " + inQuotes(key) + ")");
            kind = key;
        }
        if (kind.empty()) return fail("no action");
        auto duration = j.find("duration");
        if (duration != j.end() && kind != "swipe") return fail("\"duration\" belongs to a swipe");
        // The find cannot miss: `kind` was taken from this object's own keys.
        const nlohmann::json& v = *j.find(kind);
        if (kind == "tap" || kind == "press" || kind == "screenshot") {
            if (!v.is_string() || v.get_ref<const std::string&>().empty())
                return fail("\"" + kind + "\" takes a name, got " + (v.is_string() ? "\"\"" : described(v)));
            a.kind = kind == "tap" ? ScriptAction::Kind::Tap
                     : kind == "press" ? ScriptAction::Kind::Press
                                       : ScriptAction::Kind::Screenshot;
            a.name = v.get<std::string>();
        } else if (kind == "tap_at") {
            a.kind = ScriptAction::Kind::TapAt;
            if (!readPoint(v, a.from)) return fail("\"tap_at\" takes [x, y], two finite numbers");
        } else if (kind == "swipe") {
            a.kind = ScriptAction::Kind::Swipe;
            // The order of the tests matters: v[0] and v[1] are touched only once the array is
            // known to hold two elements.
            if (!v.is_array() || v.size() != 2 || !readPoint(v[0], a.from) || !readPoint(v[1], a.to))
                return fail("\"swipe\" takes [[x1, y1], [x2, y2]], finite numbers");
            // A swipe without "duration" takes a tenth of a second; an explicit 0 is accepted and
            // kept.
            a.seconds = 0.1;
            if (duration != j.end()) {
                if (auto s = seconds(*duration)) a.seconds = *s;
                else return badSeconds("duration", *duration);
            }
        } else if (kind == "back") {
            a.kind = ScriptAction::Kind::Back;
            if (!v.is_boolean() || !v.get<bool>()) return fail("\"back\" takes true, got " + described(v));
        } else if (kind == "advance_clock") {
            a.kind = ScriptAction::Kind::AdvanceClock;
            // The clock only moves forward, as negative seconds are refused.
            if (auto s = seconds(v)) a.seconds = *s;
            else return badSeconds("advance_clock", v);
        }
        out.push_back(a);
    }
    // Entries may be written in any order. Stable, so actions at the same time keep their written
    // order: times 1, 0.5, 1 come out as entries 1, 0, 2.
    std::stable_sort(out.begin(), out.end(), [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
    return out;
}

std::optional<ScriptFile> parseScriptFile(const nlohmann::json& j, std::string& error) {
    ScriptFile out;
    if (j.is_array()) {
        auto actions = parseScript(j, error);
        if (!actions) return std::nullopt;
        // Level, scene and expect stay empty for a plain array.
        out.actions = std::move(*actions);
        return out;
    }
    if (!j.is_object()) {
        error = "a script is a JSON array of actions, or a replay object";
        return std::nullopt;
    }
    auto fail = [&](const std::string& what) {
        error = "replay: " + what;
        return std::nullopt;
    };
    for (auto& [key, value] : j.items()) {
        if (key == "level" || key == "scene" || key == "expect") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty())
                return fail("\"" + key + "\" takes a name, got " + (value.is_string() ? "\"\"" : described(value)));
            const std::string& text = value.get_ref<const std::string&>();
            if (key == "level") out.level = text;
            else if (key == "scene") out.scene = text;
            else if (text != "WIN" && text != "LOSE") return fail("\"expect\" takes \"WIN\" or \"LOSE\", got " + inQuotes(text));
            else out.expect = text;
        } else if (key == "actions") {
            // Only the type is checked here; the entries are parsed after the loop, so a bad
            // property is reported before a bad action.
            if (!value.is_array()) return fail("\"actions\" takes an array of actions, got " + described(value));
        } else {
            return fail("unknown property " + inQuotes(key));
        }
    }
    // A replay without "actions" is valid and has an empty list.
    auto actions = parseScript(j.contains("actions") ? j["actions"] : nlohmann::json::array(), error);
    if (!actions) return std::nullopt;
    out.actions = std::move(*actions);
    return out;
}

std::optional<ScriptFile> loadScript(const std::string& file, std::string& error) {
    std::error_code ec;
    std::ifstream in;
    // A directory can open as a stream on some platforms and then read as empty text, so only
    // regular files are opened; anything else leaves the stream closed and gets the message below.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file);
    if (!in.is_open()) {
        error = "cannot read script " + inQuotes(file);
        return std::nullopt;
    }
    // Read whole first: the reader takes a stream a character at a time.
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    nlohmann::json j;
    // Catches the library's base exception, because a number overflow is not a parse_error.
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // The reader's own words say where and why ("number overflow parsing '1e400'"), without its tag.
        std::string why = e.what();
        if (auto tag = why.find("] "); tag != std::string::npos) why.erase(0, tag + 2);
        error = "script " + inQuotes(file) + " is not valid JSON: " + why;
        return std::nullopt;
    }
    auto out = parseScriptFile(j, error);
    // A map beside the replay plays wherever the game is started from.
    if (out && !out->level.empty()) {
        // A file found here wins over a resource of the same path; otherwise the level stays as
        // written. For /w/replays/a.json, "../maps/x.tmj" becomes /w/maps/x.tmj. An absolute level
        // replaces the folder in the join.
        auto beside = std::filesystem::path(file).parent_path() / out->level;
        if (std::filesystem::is_regular_file(beside, ec)) {
            auto whole = std::filesystem::absolute(beside, ec);
            if (!ec) out->level = whole.lexically_normal().string();
        }
    }
    return out;
}

}  // namespace app
