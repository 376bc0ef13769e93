#pragma once
#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// A message over everything else on the screen, for a run that cannot go on: a title, the reason,
// and the way out, a button with `leaveLabel` that the back key (Escape) presses too. Either calls
// `leave`, once.
void showNotice(engine::Engine& engine, const std::string& title, const std::string& reason,
                const std::string& leaveLabel, std::function<void()> leave);

}  // namespace app
