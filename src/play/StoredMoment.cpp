// Hand-written: no Debian package reads or writes this binary date-time form.
#include "play/StoredMoment.h"

#include <charconv>
#include <cmath>

namespace {

constexpr std::uint64_t LOCAL_FLAG = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFULL;
// A local time just after year 1 east of Greenwich has negative UTC ticks; the writer wraps those
// below this ceiling, so the top day of the range reads back as negative.
constexpr std::int64_t TICKS_CEILING = 0x4000'0000'0000'0000LL;
constexpr std::int64_t TICKS_PER_DAY = 864'000'000'000LL;

}  // namespace

StoredMoment StoredMoment::FromTicks(std::int64_t utcTicks) {
    if (utcTicks < 0) utcTicks = 0;
    if (utcTicks > MAX_TICKS) utcTicks = MAX_TICKS;
    return StoredMoment(utcTicks);
}

StoredMoment StoredMoment::FromUnixSeconds(double unixSeconds) {
    constexpr double first = -static_cast<double>(UNIX_EPOCH_TICKS / TICKS_PER_SECOND);
    constexpr double last = static_cast<double>((MAX_TICKS - UNIX_EPOCH_TICKS) / TICKS_PER_SECOND + 1);
    if (std::isnan(unixSeconds) || unixSeconds <= first) return StoredMoment();
    if (unixSeconds >= last) return StoredMoment(MAX_TICKS);
    // Whole seconds and the fraction apart, so large instants keep their sub-second ticks.
    double whole = std::floor(unixSeconds);
    auto fraction = static_cast<std::int64_t>(std::llround((unixSeconds - whole) * TICKS_PER_SECOND));
    return FromTicks(static_cast<std::int64_t>(whole) * TICKS_PER_SECOND + fraction + UNIX_EPOCH_TICKS);
}

std::optional<StoredMoment> StoredMoment::Parse(const std::string& text) {
    std::int64_t data = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, data);
    if (ec != std::errc() || ptr != end) return std::nullopt;

    auto bits = static_cast<std::uint64_t>(data);
    auto ticks = static_cast<std::int64_t>(bits & TICKS_MASK);
    if (bits & LOCAL_FLAG) {
        if (ticks > TICKS_CEILING - TICKS_PER_DAY) ticks -= TICKS_CEILING;
        // UTC ticks kept by the writer; the local calendar is the reader's to apply.
        if (ticks < -TICKS_PER_DAY || ticks > MAX_TICKS + TICKS_PER_DAY) return std::nullopt;
        return FromTicks(ticks);
    }
    // Unmarked and UTC-marked values are taken as UTC ticks; "0" is the earliest moment.
    if (ticks > MAX_TICKS) return std::nullopt;
    return StoredMoment(ticks);
}

double StoredMoment::unixSeconds() const {
    std::int64_t sinceEpoch = ticks_ - UNIX_EPOCH_TICKS;
    std::int64_t seconds = sinceEpoch / TICKS_PER_SECOND;
    std::int64_t rest = sinceEpoch % TICKS_PER_SECOND;
    if (rest < 0) {
        rest += TICKS_PER_SECOND;
        --seconds;
    }
    return static_cast<double>(seconds) + static_cast<double>(rest) / TICKS_PER_SECOND;
}

std::string StoredMoment::ToStored() const {
    auto data = static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | LOCAL_FLAG);
    return std::to_string(data);
}
