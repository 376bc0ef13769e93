#pragma once
#include "app/RunnerOptions.h"

namespace app {

// brasquel --solve: plays the level for every sequence of the player's moves on several seeds,
// prints each sequence's outcome and why, and a JSON summary. Exit code: 0 solved, 1 the level
// did not run or a file could not be written, 2 bad input (no such level or map).
int solve(const RunnerOptions& options);

}  // namespace app
