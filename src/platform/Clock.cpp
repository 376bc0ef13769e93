/*
 * Tells the time as Unix seconds, from the system clock or from the moment held in fixed_, and
 * converts between that and the local calendar by the C library's time zone rules.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

double Clock::unixSeconds() const {
    if (fixed_) return *fixed_;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

LocalDateTime Clock::localNow() const { return toLocal(unixSeconds()); }

void Clock::set(double s) { fixed_ = s; }

void Clock::advance(double seconds) {
    if (fixed_) *fixed_ += seconds;
}

LocalDateTime Clock::toLocal(double unixSeconds) {
    // Floor, not truncation, keeps the fraction from going negative before 1970: -0.25 becomes
    // second -1 and 750 milliseconds.
    double whole = std::floor(unixSeconds);
    std::time_t t = static_cast<std::time_t>(whole);
    std::tm tm{};
    localtime_r(&t, &tm);
    LocalDateTime d;
    d.year = tm.tm_year + 1900;
    d.month = tm.tm_mon + 1;
    d.day = tm.tm_mday;
    d.hour = tm.tm_hour;
    d.minute = tm.tm_min;
    d.second = tm.tm_sec;
    d.millisecond = static_cast<int>((unixSeconds - whole) * 1000.0);
    d.utcOffsetSeconds = static_cast<int>(tm.tm_gmtoff);
    return d;
}

std::optional<double> Clock::parseLocal(const std::string& text) {
    int y, mo, d, h, mi, s;
    char tail;
    // The final %c catches trailing text: a clean date fills six fields, while one followed by "Z"
    // fills seven and is refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // Lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime has normalised tm in place, so a day that does not exist shows up as a changed day or
    // month.
    if (tm.tm_mday != d || tm.tm_mon != mo - 1) return std::nullopt;  // 31 February and the like
    return static_cast<double>(t);
}

}  // namespace engine
