#pragma once
#include <cmath>

namespace app {

// Seconds as the runner takes them, on the command line and in scripts: a finite number from 0 to
// a day. No run or script needs more game time than a day; a larger value is a slip that would
// leave the run going for ever.
inline constexpr double kMostSeconds = 24.0 * 60.0 * 60.0;
inline constexpr const char* kSecondsRange = "seconds from 0 to 86400 (a day)";

inline bool acceptableSeconds(double s) { return std::isfinite(s) && s >= 0.0 && s <= kMostSeconds; }

}  // namespace app
