/*
 * Keeps a start moment in the settings store; the constructor reads it once, and elapsed() then
 * works from the cached copy.
 */
#include "meta/HeartClock.h"

#include "platform/Engine.h"
#include "platform/SettingsStore.h"
#include "play/StoredMoment.h"
#include "play/Utils.h"

HeartClock::HeartClock(engine::Engine& engine, const char* key) : engine_(engine), key_(key) {
    auto& store = engine_.settings();
    if (!store.HasKey(key_)) return;
    std::string text = store.GetString(key_, "0");
    stamp_ = Utils::StoredToMoment(text);
    // Only unreadable text is logged; a missing key returned earlier.
    if (!stamp_) engine_.log().dev(std::string(key_) + " holds \"" + text + "\", no moment: read as the earliest one");
}

double HeartClock::elapsed() const {
    double from = stamp_ ? *stamp_ : StoredMoment().unixSeconds();
    return engine_.clock().unixSeconds() - from;
}

void HeartClock::stampSecondsAgo(double seconds) {
    // Stamping 40 seconds ago makes elapsed() start at 40, which preserves a partly used interval.
    double at = engine_.clock().unixSeconds() - seconds;
    engine_.settings().SetString(key_, Utils::MomentToStored(at));
    engine_.settings().Save();
    stamp_ = at;
}
