/*
 * Reads the ad service's reply into a PlacementPlan, or gives none and a message in error.
 * readPlacementPlan checks size and nesting, parses the text between the outer brackets, then
 * reads the gaps, categories, placements and demo settings in turn. The array readers return no
 * value both for a list that counts as empty and for a bad one, so their callers tell the two
 * apart by whether error was filled. That works only because error is cleared at the start and
 * reading stops at the first failure.
 */
#include "ads/PlacementPlan.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace ads {

namespace {

using nlohmann::json;

// Changes A to Z only, so the result does not depend on the process locale.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// A plan is a few levels deep; deeper text is refused before the parser builds it.
constexpr int kMaxDepth = 16;

// Counts open brackets in one pass without recursion. Sixteen levels pass and the seventeenth
// opening bracket is refused.
bool nestedTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside a string are text and do not count. The character after a backslash is
        // skipped, so an escaped quote does not end the string.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') --depth;
    }
    return false;
}

// A whole decimal integer, as a number arriving in a string is written.
std::optional<int> intFromText(std::string_view text) {
    // from_chars takes a minus sign but no plus, so a leading plus is removed first: "+15" gives
    // 15.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // "12a" stops before the "a" and is refused, as are empty text and a number too large for int.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}

// An integer: a JSON integer, a number with nothing after the point, or a string holding one.
std::optional<int> asInt(const json& v) {
    if (v.is_number_integer()) {
        // The parser stores non-negative integers as unsigned, so each signedness is compared in
        // its own 64-bit type before narrowing. 3000000000 gives none instead of wrapping.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // 3.0 gives 3 and 2.5 gives none. The range is tested before the cast, because casting a
        // double that int cannot hold is undefined.
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(d);
    }
    if (v.is_string()) return intFromText(v.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> asNumber(const json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        double d = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        // The whole string must be the number: "1.5" is read, "1.5s" is not.
        if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) return d;
    }
    return std::nullopt;
}

// Takes true and false, also as strings in any case such as "True"; the numbers 1 and 0 give none.
std::optional<bool> asBool(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        std::string s = lowerAscii(v.get_ref<const std::string&>());
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return std::nullopt;
}

// The value of `key` in `object`, or none when absent.
const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool readString(const json& object, const char* key, std::string& out, std::string& error) {
    const json* v = member(object, key);
    // An absent key is no failure and leaves out as it was, so the caller's initial value serves
    // as the default. A JSON null is present and is refused.
    if (!v) return true;
    if (!v->is_string()) {
        error = std::string("\"") + key + "\" is not a string";
        return false;
    }
    out = v->get<std::string>();
    return true;
}

// "320 x 50 px" -> 320, 50: every "px" and every space goes, the rest is split at "x".
bool readResolution(std::string text, int& width, int& height) {
    // "px" has to go before the search for "x": in "320px x 50px" the first "x" would otherwise be
    // the one in the unit.
    for (std::size_t at; (at = text.find("px")) != std::string::npos;) text.erase(at, 2);
    std::erase(text, ' ');
    std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto w = intFromText(std::string_view(text).substr(0, x));
    auto h = intFromText(std::string_view(text).substr(x + 1));
    // The outputs are written only once both halves are good. "320x50x2" fails, since its second
    // half "50x2" is no whole number.
    if (!w || !h || *w < 0 || *h < 0) return false;
    width = *w;
    height = *h;
    return true;
}

std::optional<KaUbicacion> readPlacement(const json& p, std::string& error) {
    if (!p.is_object()) {
        error = "a placement is not an object";
        return std::nullopt;
    }
    KaUbicacion u;
    std::string resolution = "0x0px";
    if (!readString(p, "id_ubicacion", u.id, error) || !readString(p, "nombre_ubicacion", u.tipo, error) ||
        !readString(p, "resolucion_ubicacion", resolution, error) ||
        !readString(p, "descripcion", u.descripcion, error))
        return std::nullopt;
    // Without a resolution the initial "0x0px" gives 0 by 0. The text is passed by value, so the
    // message quotes it as it arrived.
    if (!readResolution(resolution, u.width, u.heigth)) {
        error = "the resolution \"" + resolution + "\" of placement \"" + u.id + "\" is not WIDTHxHEIGHT";
        return std::nullopt;
    }
    const json* orden = member(p, "orden_redes");
    if (!orden) {
        error = "placement \"" + u.id + "\" has no \"orden_redes\"";
        return std::nullopt;
    }
    u.orden = GetStringArray(*orden, error);
    // A list that counts as empty leaves error empty and is kept as no waterfall; only a malformed
    // one refuses the placement.
    if (!error.empty()) {
        error = "\"orden_redes\" of placement \"" + u.id + "\": " + error;
        return std::nullopt;
    }
    if (const json* ignorar = member(p, "ignorarTiempos")) {
        auto b = asBool(*ignorar);
        if (!b) {
            error = "\"ignorarTiempos\" of placement \"" + u.id + "\" is not true or false";
            return std::nullopt;
        }
        u.ignorarTiempos = *b;
    }
    return u;
}

bool readDemo(const json& node, std::map<std::string, DemoNetwork>& out, std::string& error) {
    if (!node.is_object()) {
        error = "\"demo\" is not an object";
        return false;
    }
    for (auto& [red, settings] : node.items()) {
        if (!settings.is_object()) {
            error = "the demo settings of \"" + red + "\" are not an object";
            return false;
        }
        DemoNetwork d;
        if (const json* fill = member(settings, "fill")) {
            auto b = asBool(*fill);
            // The comma expression stores the message first and then returns false; the same form
            // is used further down.
            if (!b) return error = "demo \"fill\" of \"" + red + "\" is not true or false", false;
            d.fill = *b;
        }
        if (const json* latency = member(settings, "latency")) {
            auto s = asNumber(*latency);
            // The negated range also refuses NaN, which from_chars can read from a string and
            // which fails every comparison.
            if (!s || !(*s >= 0.0 && *s <= 60.0))
                return error = "demo \"latency\" of \"" + red + "\" is not 0 to 60 seconds", false;
            d.latency = *s;
        }
        if (const json* code = member(settings, "error")) {
            auto e = asInt(*code);
            if (!e) return error = "demo \"error\" of \"" + red + "\" is not a whole number", false;
            d.error = *e;
        }
        // Stored only after the settings present have been checked; those absent keep the defaults
        // of DemoNetwork.
        out[red] = d;
    }
    return true;
}

}  // namespace

std::optional<DemoNetwork> PlacementPlan::demoNetwork(std::string_view red) const {
    // Both names are lowered, so "admob" finds "Admob". Where two keys differ only in case, the
    // first in the map's order wins.
    std::string wanted = lowerAscii(red);
    for (auto& [name, settings] : demo)
        if (lowerAscii(name) == wanted) return settings;
    return std::nullopt;
}

std::optional<std::vector<std::string>> GetStringArray(const json& node, std::string& error) {
    if (!node.is_array()) {
        error = "not an array of strings";
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (auto& v : node) {
        if (!v.is_string()) {
            error = "not an array of strings";
            return std::nullopt;
        }
        out.push_back(v.get<std::string>());
    }
    // [] and [""] both mean no list and set no error, while ["", "a"] is kept whole.
    if (out.empty() || (out.size() == 1 && out[0].empty())) return std::nullopt;
    return out;
}

std::optional<std::vector<int>> GetIntArray(const json& node, std::string& error) {
    if (!node.is_array()) {
        error = "not an array of whole numbers";
        return std::nullopt;
    }
    std::vector<int> out;
    for (auto& v : node) {
        auto n = asInt(v);
        if (!n) {
            error = "not an array of whole numbers";
            return std::nullopt;
        }
        out.push_back(*n);
    }
    // [] and [0] both mean no gaps, while [0, 30] is kept.
    if (out.empty() || (out.size() == 1 && out[0] == 0)) return std::nullopt;
    return out;
}

std::optional<std::vector<KaUbicacion>> GetUbicacionesFromJson(const json& node, std::string& error) {
    if (!node.is_array()) {
        error = "\"ubicaciones\" is not an array";
        return std::nullopt;
    }
    if (node.empty()) return std::nullopt;
    std::vector<KaUbicacion> out;
    for (auto& p : node) {
        auto u = readPlacement(p, error);
        // One bad placement refuses the whole list, with the message readPlacement left.
        if (!u) return std::nullopt;
        out.push_back(std::move(*u));
    }
    return out;
}

std::optional<PlacementPlan> readPlacementPlan(std::string_view body, const PlacementCounts& counts,
                                               std::string& error) {
    // Later steps take any text in error as a failure, so a message left by an earlier call would
    // refuse a good plan.
    error.clear();
    if (body.size() < 2) {
        error = body.empty() ? "the reply is empty" : "the reply is one character";
        return std::nullopt;
    }
    // Checked before the scan and the parse, so their work is bounded by kMaxPlanBytes.
    if (body.size() > kMaxPlanBytes) {
        error = "the reply is larger than " + std::to_string(kMaxPlanBytes) + " bytes";
        return std::nullopt;
    }
    // Drops the first and last characters: "[{...}]" becomes "{...}". The size check above keeps
    // the subtraction from wrapping.
    std::string_view inner = body.substr(1, body.size() - 2);
    if (nestedTooDeep(inner)) {
        error = "the reply nests deeper than a plan does";
        return std::nullopt;
    }
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    json root = json::parse(inner.begin(), inner.end(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "the reply is not a JSON object inside brackets";
        return std::nullopt;
    }

    PlacementPlan plan;
    if (const json* gap = member(root, "tiempo_entre_inter")) {
        auto n = asInt(*gap);
        if (!n || *n < 0) {
            error = "\"tiempo_entre_inter\" is not a whole number of seconds";
            return std::nullopt;
        }
        plan.tiempoEntreInterstitials = *n;
    }
    const json* gaps = member(root, "tiempo_entre_inters");
    const json* categories = member(root, "categories");
    const json* placements = member(root, "ubicaciones");
    // These three keys are required, though their arrays may be empty; the first one missing in
    // this order is named.
    for (auto [node, key] : {std::pair{gaps, "tiempo_entre_inters"}, std::pair{categories, "categories"},
                             std::pair{placements, "ubicaciones"}})
        if (!node) {
            error = std::string("the plan has no \"") + key + "\"";
            return std::nullopt;
        }
    plan.tiemposEntreInters = GetIntArray(*gaps, error);
    if (!error.empty()) return error = "\"tiempo_entre_inters\" is " + error, std::nullopt;
    // A gap of 0 is accepted; only negative ones refuse the plan.
    if (plan.tiemposEntreInters)
        for (int g : *plan.tiemposEntreInters)
            if (g < 0) return error = "\"tiempo_entre_inters\" holds a negative gap", std::nullopt;
    plan.categories = GetStringArray(*categories, error);
    if (!error.empty()) return error = "\"categories\" is " + error, std::nullopt;

    auto read = GetUbicacionesFromJson(*placements, error);
    if (!error.empty()) return std::nullopt;
    // An empty list arrives as no value and gives a plan without placements.
    for (KaUbicacion& u : read.value_or(std::vector<KaUbicacion>{})) {
        auto kind = adKindOf(u.tipo);
        // A kind that adKindOf does not know is skipped before its number is checked, so it cannot
        // refuse the plan.
        if (!kind) continue;
        int index = u.getIndiceUbicacion();
        int count = counts.of(*kind);
        // With a count of 3, "banner-3" has index 2 and passes, while "banner-4" has index 3 and
        // refuses the plan. "banner-0" and an id without a number both give -1.
        if (index < 0 || index >= count) {
            error = "placement \"" + u.id + "\" has no number from 1 to " + std::to_string(count) +
                    " of its kind \"" + u.tipo + "\"";
            return std::nullopt;
        }
        plan.placements.push_back(std::move(u));
    }
    // The demo settings are optional, but bad ones refuse the whole plan.
    if (const json* demo = member(root, "demo"))
        if (!readDemo(*demo, plan.demo, error)) return std::nullopt;
    return plan;
}

}  // namespace ads
