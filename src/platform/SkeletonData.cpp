// Part of the game's own small skeletal-animation runtime (no package offers one).
#include "platform/SkeletonData.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// The first fault found while reading; caught in FromJson, so it never leaves the loader.
struct LoadError {
    // Says where and what the fault is; FromJson puts the source name in front when it logs.
    std::string what;
};

// Being noreturn, it lets a function such as curve() end on a call to it without returning a
// value.
[[noreturn]] void fail(std::string what) { throw LoadError{std::move(what)}; }

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// For required members. The check comes first because operator[] on a const json must not be given
// a missing key. The result refers into the document, so it is valid only as long as that is.
const json& member(const json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) fail(where + " has no \"" + key + "\"");
    return j[key];
}

// Only an absent key gives the fallback; a present value of another type, null included, is a
// fault.
float number(const json& j, const char* key, float fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) fail(where + ": \"" + key + "\" is not a number: " + j[key].dump());
    return j[key].get<float>();
}

std::string text(const json& j, const char* key, const std::string& where) {
    const json& v = member(j, key, where);
    if (!v.is_string()) fail(where + ": \"" + key + "\" is not a string: " + v.dump());
    return v.get<std::string>();
}

// An optional name that may be null (nothing) or a string.
std::string optionalName(const json& j, const char* key, const std::string& where) {
    // Absent, null and "" all come out as the empty string, which callers take to mean no name.
    if (!j.contains(key) || j[key].is_null()) return {};
    if (!j[key].is_string()) fail(where + ": \"" + key + "\" is not a string or null: " + j[key].dump());
    return j[key].get<std::string>();
}

const json& array(const json& j, const char* key, const std::string& where) {
    // A static empty list gives an absent key something to refer to, so callers can loop over the
    // result without a special case.
    static const json none = json::array();
    if (!j.contains(key)) return none;
    if (!j[key].is_array()) fail(where + ": \"" + key + "\" is not a list");
    return j[key];
}

const json& object(const json& j, const char* key, const std::string& where) {
    // Static for the same reason as in array(): the returned reference must outlive the call.
    static const json none = json::object();
    if (!j.contains(key)) return none;
    if (!j[key].is_object()) fail(where + ": \"" + key + "\" is not an object");
    return j[key];
}

// A key without a "curve" is linear; a misspelt one fails the load instead of quietly becoming
// linear.
KeyCurve curve(const json& k, const std::string& where) {
    std::string c = k.contains("curve") ? text(k, "curve", where) : "linear";
    if (c == "linear") return KeyCurve::Linear;
    if (c == "stepped") return KeyCurve::Stepped;
    fail(where + ": unknown curve " + inQuotes(c) + " (linear or stepped)");
}

float keyTime(const json& k, float duration, const std::string& where) {
    float t = number(k, "time", 0.f, where);
    // The slack lets a last key pass when rounding puts it just beyond the end: with a duration of
    // 1, a time of 1.00005 is accepted and 1.001 is not. The time is returned as written, not
    // clamped.
    if (t < 0.f || t > duration + 1e-4f)
        fail(where + ": time " + std::to_string(t) + " is outside the animation's 0.." + std::to_string(duration));
    return t;
}

// Keys may be listed in any order in the asset. The sort is stable, so keys or events that share a
// time keep their listed order.
template <class K> void sortByTime(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

// Here data holds just the bones read before this one. Looking names up in it therefore enforces
// both unique names and parents before children; a bone that names itself as parent fails as well.
BoneData readBone(const json& j, const SkeletonData& data, std::size_t index) {
    std::string where = "bone " + std::to_string(index);
    BoneData b;
    b.name = text(j, "name", where);
    where = "bone " + inQuotes(b.name);
    if (data.FindBoneIndex(b.name) >= 0) fail("two bones are named " + inQuotes(b.name));
    std::string parent = optionalName(j, "parent", where);
    if (!parent.empty()) {
        b.parent = data.FindBoneIndex(parent);
        // An unknown parent has to fail here, since -1 left in the field would turn the bone into
        // a root.
        if (b.parent < 0) fail(where + " has unknown parent " + inQuotes(parent) + " (parents come before children)");
    }
    b.x = number(j, "x", 0.f, where);
    b.y = number(j, "y", 0.f, where);
    b.rotation = number(j, "rotation", 0.f, where);
    b.scaleX = number(j, "scaleX", 1.f, where);
    b.scaleY = number(j, "scaleY", 1.f, where);
    return b;
}

// Needs all bones to be read already, because the bone name is turned into an index at once.
SlotData readSlot(const json& j, const SkeletonData& data, std::size_t index) {
    std::string where = "slot " + std::to_string(index);
    SlotData s;
    s.name = text(j, "name", where);
    where = "slot " + inQuotes(s.name);
    if (data.FindSlotIndex(s.name) >= 0) fail("two slots are named " + inQuotes(s.name));
    std::string bone = text(j, "bone", where);
    s.bone = data.FindBoneIndex(bone);
    if (s.bone < 0) fail(where + " is on unknown bone " + inQuotes(bone));
    // Not checked against any skin: skins are read after the slots.
    s.attachment = optionalName(j, "attachment", where);
    return s;
}

Attachment readAttachment(const std::string& name, const json& j, const std::string& where) {
    if (!j.is_object()) fail(where + " is not an object");
    Attachment a;
    a.name = name;
    a.image = text(j, "image", where);
    a.offset = {number(j, "x", 0.f, where), number(j, "y", 0.f, where)};
    a.rotation = number(j, "rotation", 0.f, where);
    a.size = {number(j, "width", 0.f, where), number(j, "height", 0.f, where)};
    // A missing width or height fell back to 0 above, so it is refused here together with negative
    // sizes.
    if (!(a.size.x > 0.f && a.size.y > 0.f)) fail(where + " needs a positive \"width\" and \"height\"");
    return a;
}

// Builds a skin in two layers: first the attachments of the skins it includes, then its own. Later
// entries replace earlier ones of the same slot and name, so if A and B are included in that
// order, B wins over A and the skin's own pictures win over both.
Skin readSkin(const json& j, const SkeletonData& data, std::size_t index) {
    std::string where = "skin " + std::to_string(index);
    Skin skin(text(j, "name", where));
    where = "skin " + inQuotes(skin.name());
    if (data.FindSkin(skin.name())) fail("two skins are named " + inQuotes(skin.name()));
    for (const json& other : array(j, "skins", where)) {
        if (!other.is_string()) fail(where + ": \"skins\" lists a non-name " + other.dump());
        const Skin* included = data.FindSkin(other.get<std::string>());
        if (!included)
            fail(where + " includes unknown skin " + other.dump() + " (skins come after those they include)");
        // AddSkin copies the attachments, so nothing here still points into data.skins when adding
        // this skin makes that vector move its elements.
        skin.AddSkin(included);
    }
    for (const auto& [slotName, pictures] : object(j, "attachments", where).items()) {
        int slot = data.FindSlotIndex(slotName);
        if (slot < 0) fail(where + " names unknown slot " + inQuotes(slotName));
        if (!pictures.is_object()) fail(where + ", slot " + inQuotes(slotName) + ": not an object of attachments");
        for (const auto& [name, a] : pictures.items()) {
            std::string at = where + ", slot " + inQuotes(slotName) + ", " + inQuotes(name);
            // Stored by slot index, not slot name, so the slots have to be read before the skins.
            skin.SetAttachment(slot, readAttachment(name, a, at));
        }
    }
    return skin;
}

std::vector<FloatKey> readRotate(const json& keys, float duration, const std::string& where) {
    std::vector<FloatKey> out;
    // A key without an "angle" turns by 0 degrees.
    for (const json& k : keys)
        out.push_back({keyTime(k, duration, where), number(k, "angle", 0.f, where), curve(k, where)});
    sortByTime(out);
    return out;
}

// The neutral value fills in a missing axis: 0 for translate, 1 for scale. A scale key giving only
// x = 2 thus reads as (2, 1) and leaves the height as it was.
std::vector<Vec2Key> readVec2(const json& keys, float duration, float neutral, const std::string& where) {
    std::vector<Vec2Key> out;
    for (const json& k : keys)
        out.push_back({keyTime(k, duration, where), {number(k, "x", neutral, where), number(k, "y", neutral, where)},
                       curve(k, where)});
    sortByTime(out);
    return out;
}

Animation readAnimation(const std::string& name, const json& j, const SkeletonData& data) {
    std::string where = "animation " + inQuotes(name);
    if (!j.is_object()) fail(where + " is not an object");
    Animation a;
    a.name = name;
    a.duration = number(j, "duration", -1.f, where);
    // A duration of 0 is allowed; its keys then have to sit at time 0, give or take keyTime's
    // slack.
    if (!j.contains("duration") || a.duration < 0.f) fail(where + " needs a \"duration\" of 0 or more seconds");
    for (const auto& [boneName, keys] : object(j, "bones", where).items()) {
        std::string at = where + ", bone " + inQuotes(boneName);
        BoneTimeline tl;
        tl.bone = data.FindBoneIndex(boneName);
        if (tl.bone < 0) fail(where + " keys unknown bone " + inQuotes(boneName));
        if (!keys.is_object()) fail(at + " is not an object");
        // Unknown kinds are looked for first, because the reads below ask only for the three known
        // names and would pass over a misspelt one without a word.
        for (const auto& [kind, list] : keys.items())
            if (kind != "rotate" && kind != "translate" && kind != "scale")
                fail(at + ": unknown key kind " + inQuotes(kind) + " (rotate, translate or scale)");
        tl.rotate = readRotate(array(keys, "rotate", at), a.duration, at + " rotate");
        tl.translate = readVec2(array(keys, "translate", at), a.duration, 0.f, at + " translate");
        tl.scale = readVec2(array(keys, "scale", at), a.duration, 1.f, at + " scale");
        a.bones.push_back(std::move(tl));
    }
    for (const auto& [slotName, keys] : object(j, "slots", where).items()) {
        std::string at = where + ", slot " + inQuotes(slotName);
        SlotTimeline tl;
        tl.slot = data.FindSlotIndex(slotName);
        if (tl.slot < 0) fail(where + " keys unknown slot " + inQuotes(slotName));
        // A key whose name is null or absent carries an empty name, which for a slot means showing
        // nothing.
        for (const json& k : array(keys, "attachment", at))
            tl.attachment.push_back({keyTime(k, a.duration, at), optionalName(k, "name", at)});
        sortByTime(tl.attachment);
        a.slots.push_back(std::move(tl));
    }
    for (const json& e : array(j, "events", where)) {
        std::string at = where + ", event";
        AnimationEvent ev;
        ev.name = text(e, "name", at);
        ev.time = keyTime(e, a.duration, at + " " + inQuotes(ev.name));
        // Read as a float and cut towards zero, so 2.9 becomes 2.
        ev.intValue = static_cast<int>(number(e, "int", 0.f, at));
        ev.floatValue = number(e, "float", 0.f, at);
        // Tested first because text() treats a missing key as a fault, while this one is optional.
        if (e.contains("string")) ev.stringValue = text(e, "string", at);
        a.events.push_back(std::move(ev));
    }
    sortByTime(a.events);
    return a;
}

}  // namespace

// Reads bones, slots, skins and animations in that order, as each step resolves names to indices
// or pointers through what data already holds. The first fault throws out of whichever reader
// found it, and the half-filled data is dropped, so callers get a complete skeleton or null.
std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const json& j, const std::string& source, Log& log) {
    auto data = std::make_shared<SkeletonData>();
    try {
        if (!j.is_object()) fail("not a JSON object");
        // A missing or non-string name is no fault; the source stands in for it.
        data->name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : source;
        const json& bones = array(j, "bones", "the skeleton");
        if (bones.empty()) fail("the skeleton has no bones");
        // The bone is read in full before push_back runs, so readBone sees only the earlier ones.
        for (std::size_t i = 0; i < bones.size(); ++i) data->bones.push_back(readBone(bones[i], *data, i));
        const json& slots = array(j, "slots", "the skeleton");
        for (std::size_t i = 0; i < slots.size(); ++i) data->slots.push_back(readSlot(slots[i], *data, i));
        const json& skins = array(j, "skins", "the skeleton");
        for (std::size_t i = 0; i < skins.size(); ++i) data->skins.push_back(readSkin(skins[i], *data, i));
        for (const auto& [name, a] : object(j, "animations", "the skeleton").items())
            data->animations.push_back(readAnimation(name, a, *data));
    } catch (const LoadError& e) {
        log.error("skeleton " + inQuotes(source) + ": " + e.what);
        return nullptr;
    } catch (const json::exception& e) {
        // Errors thrown by the JSON library itself end the same way as the loader's own faults.
        log.error("skeleton " + inQuotes(source) + ": " + e.what());
        return nullptr;
    }
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::FromText(const std::string& text, const std::string& source,
                                                           Log& log) {
    // With exceptions turned off, a syntax error comes back as a discarded value instead of being
    // thrown.
    auto j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        log.error("skeleton " + inQuotes(source) + " is not valid JSON");
        return nullptr;
    }
    return FromJson(j, source, log);
}

// The path has no extension; ".json" is passed separately. The same path then serves as the source
// name in log lines.
std::shared_ptr<const SkeletonData> SkeletonData::Load(const Resources& resources, const std::string& path, Log& log) {
    auto content = resources.loadText(path, {".json"});  // a missing file is reported there
    if (!content) return nullptr;
    return FromText(*content, path, log);
}

std::shared_ptr<const SkeletonData> SkeletonData::Empty() {
    // Made once, on the first call, and shared by all callers; sharing works because it is const.
    static const auto empty = [] {
        auto d = std::make_shared<SkeletonData>();
        d->name = "(empty)";
        return std::shared_ptr<const SkeletonData>(d);
    }();
    return empty;
}

// A linear search. The index it gives is what BoneData::parent and the bone timelines store, so
// the order of bones must not change after loading.
int SkeletonData::FindBoneIndex(const std::string& boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlotIndex(const std::string& slotName) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return static_cast<int>(i);
    return -1;
}

// The pointer refers into the skins vector and is valid only while this data lives.
const Skin* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const Skin& s : skins)
        if (s.name() == skinName) return &s;
    return nullptr;
}

// Names come from the keys of a JSON object, so loaded animations cannot share one.
const Animation* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const Animation& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

}  // namespace engine
