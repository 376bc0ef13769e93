#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// A local calendar moment, as the device's clock shows it.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
    int utcOffsetSeconds = 0;  // local minus UTC at this moment
};

// The wall clock. By default it reads the system clock; the runner and tests replace it with a
// fixed moment that then moves only when advanced (the engine advances it with game time).
class Clock {
public:
    double unixSeconds() const;          // seconds since 1970-01-01 UTC
    LocalDateTime localNow() const;      // the same moment on the local calendar

    void set(double unixSeconds);        // replaces the system clock from now on
    void advance(double seconds);        // moves a replaced clock; ignored on the system clock
    bool replaced() const { return fixed_.has_value(); }

    // "YYYY-MM-DDTHH:MM:SS" read as local time; nullopt when malformed.
    static std::optional<double> parseLocal(const std::string& text);
    static LocalDateTime toLocal(double unixSeconds);

private:
    std::optional<double> fixed_;
};

}  // namespace engine
