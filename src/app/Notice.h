#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace app {

// A message over everything else on the screen, for a run that cannot go on: a title and the reason.
void showNotice(engine::Engine& engine, const std::string& title, const std::string& reason);

}  // namespace app
