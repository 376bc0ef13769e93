#pragma once

namespace engine {
class Engine;
}

namespace app {

class Runner;

// The engine's demo scene "Demo": a sprite, a label, a button, a body falling on a floor and a
// trigger zone. It proves the whole layer end to end and stays for the tests.
void registerDemo(engine::Engine& engine, Runner* runner);

}  // namespace app
