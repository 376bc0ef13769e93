#include "app/RunnerOptions.h"

#include <cstdlib>
#include <string_view>

#include "platform/Clock.h"

namespace app {

const char* helpText() {
    return R"(Usage: brasquel [options]

Plays Brasquel in a window. The same program runs headless for tests, replays and benchmarks.

  --help                 this text
  --headless             no window and no audio device; fixed frame time of 1/60 s, as fast as possible
  --data-dir DIR         folder of the settings store and written files
                         (default: $XDG_DATA_HOME/brasquel, else ~/.local/share/brasquel)
  --assets DIR           folder of the game's assets (default: the assets folder of the build's source tree);
                         it must hold at least one of levels/, prefabs/, art/, sounds/, skeletons/, fonts/
  --seed N               seed of the one random generator every random draw comes from (default: from the clock)
  --lang CODE            device language, e.g. en or es (default: from the locale of the environment)
  --country CODE         device country, e.g. US or AR (default: from the locale of the environment)
  --clock YYYY-MM-DDTHH:MM:SS
                         local wall clock at start; it then advances with the run's time
  --scene NAME           start in this scene instead of the first one
  --level N              play level number N (1 is the first, up to the length of the level list; with
                         --level-file up to 144): stored as the level to play before the game starts; in the
                         scene BonusLevel it plays the force-driven level "levels/Level N", which must exist
  --level-file FILE      play this Tiled map (a file, else a resource path such as levels/hero_chest.tmj) as the
                         level, whatever the level list holds
  --script FILE          a JSON array of timed actions, each {"at": seconds, ACTION}, or a replay
                         {"level": MAP, "expect": "WIN"|"LOSE", "actions": [...]} that also plays its level;
                         ACTION is one of
                           "tap": NAME            press and release at the centre of the named object
                           "tap_at": [x, y]       press and release at a point in world units
                           "swipe": [[x1, y1], [x2, y2]], "duration": S   drag from one point to the other
                           "press": NAME          press and release on the named UI button
                           "back": true           the device back key
                           "advance_clock": S     add S seconds to the wall clock
                           "screenshot": FILE     write the screen to a PNG file
  --until WHAT           end the run once the active scene is WHAT, or the level reaches the state WHAT
                         (BEGIN, PLAYING, WIN, LOSE), or END: the end panel is up and the outcome stored
  --max-seconds S        end the run after S seconds of game time
  --report FILE          at the end, write a JSON report: scene, time, frames, store, and what the game adds
  --trace FILE           write JSON lines of notable events as they happen
  --screenshot FILE      at the end, write the screen to a PNG file (works headless)
  --check-levels         load every level of the level list headless, report each error on standard error
                         and a one-line summary; exit code 1 when any level has an error
  --export-tiled-types FILE
                         write the object types Tiled offers (templates and components with their properties)

Exit codes: 0 finished, 1 runtime error (a level that does not load among them), 2 bad arguments or script
(a level number, level file or assets folder that is not there among them).
)";
}

std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brasquel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/brasquel";
    return "brasquel-data";
}

std::optional<RunnerOptions> parseArgs(int argc, const char* const* argv, std::string& error) {
    RunnerOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto number = [&](double& out) -> bool {
            std::string s;
            if (!value(s)) return false;
            char* end = nullptr;
            out = std::strtod(s.c_str(), &end);
            if (s.empty() || *end != '\0' || out < 0) {
                error = std::string(a) + " takes a number of 0 or more, got \"" + s + "\"";
                return false;
            }
            return true;
        };
        std::string s;
        double d = 0;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--data-dir") { if (!value(o.dataDir)) return std::nullopt; }
        else if (a == "--assets") { if (!value(o.assetsDir)) return std::nullopt; }
        else if (a == "--seed") {
            if (!value(s)) return std::nullopt;
            char* end = nullptr;
            unsigned long long n = std::strtoull(s.c_str(), &end, 10);
            if (s.empty() || *end != '\0' || s[0] == '-') {
                error = "--seed takes a whole number, got \"" + s + "\"";
                return std::nullopt;
            }
            o.seed = n;
        } else if (a == "--lang") { if (!value(o.lang)) return std::nullopt; }
        else if (a == "--country") { if (!value(o.country)) return std::nullopt; }
        else if (a == "--clock") {
            if (!value(s)) return std::nullopt;
            o.clock = engine::Clock::parseLocal(s);
            if (!o.clock) {
                error = "--clock takes YYYY-MM-DDTHH:MM:SS, got \"" + s + "\"";
                return std::nullopt;
            }
        } else if (a == "--scene") { if (!value(o.scene)) return std::nullopt; }
        else if (a == "--level") {
            if (!value(s)) return std::nullopt;
            char* end = nullptr;
            long n = std::strtol(s.c_str(), &end, 10);
            if (s.empty() || *end != '\0' || n < 1 || n > 1000000) {
                error = "--level takes a level number of 1 or more, got \"" + s + "\"";
                return std::nullopt;
            }
            o.level = static_cast<int>(n);
        } else if (a == "--level-file") { if (!value(o.levelFile)) return std::nullopt; }
        else if (a == "--script") { if (!value(o.script)) return std::nullopt; }
        else if (a == "--until") { if (!value(o.until)) return std::nullopt; }
        else if (a == "--max-seconds") {
            if (!number(d)) return std::nullopt;
            o.maxSeconds = d;
        } else if (a == "--report") { if (!value(o.report)) return std::nullopt; }
        else if (a == "--trace") { if (!value(o.trace)) return std::nullopt; }
        else if (a == "--screenshot") { if (!value(o.screenshot)) return std::nullopt; }
        else if (a == "--check-levels") o.checkLevels = true;
        else if (a == "--export-tiled-types") { if (!value(o.exportTiledTypes)) return std::nullopt; }
        else {
            error = "unknown argument \"" + std::string(a) + "\" (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
