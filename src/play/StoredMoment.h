#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A moment as the saved progress keeps it: the decimal text of a signed 64-bit binary date-time.
// The low 62 bits count 100-ns ticks since 0001-01-01 00:00 UTC; the top bit marks a local time,
// so the text we write is negative. Installed copies already hold values in this form, and the
// hearts countdowns read and write it too.
class StoredMoment {
public:
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;  // 1970-01-01 00:00
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;       // 9999-12-31 23:59:59.9999999

    StoredMoment() = default;  // the earliest moment, 0001-01-01 00:00
    static StoredMoment FromTicks(std::int64_t utcTicks);  // clamped to 0..MAX_TICKS
    // Rounded to the nearest tick; before 0001 or after 9999 clamps to the ends, NaN is the earliest.
    static StoredMoment FromUnixSeconds(double unixSeconds);
    // The text as stored, or nullopt when it is not a 64-bit decimal of a representable moment.
    static std::optional<StoredMoment> Parse(const std::string& text);

    std::int64_t ticks() const { return ticks_; }  // UTC ticks since 0001-01-01 00:00
    double unixSeconds() const;
    std::string ToStored() const;  // always marked local, as the platform writes the local now

    friend bool operator==(StoredMoment, StoredMoment) = default;

private:
    explicit StoredMoment(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};
