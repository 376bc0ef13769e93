/*
 * Turns the command line into a set of options, or into one line saying what is wrong with it. The
 * arguments are walked once from left to right; a flag that needs a value takes it through one
 * shared helper, and numbers must then be valid over their whole text and within their range. Only
 * after the walk are flags checked against each other, because their order on the line is free.
 * File and scene names are stored as given, without a look at whether they exist.
 */
#include "app/RunnerOptions.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "ads/AdServiceSettings.h"
#include "app/InQuotes.h"
#include "app/Seconds.h"
#include "platform/Clock.h"

namespace app {

// One raw string, so line breaks and quotes print as they stand, and a closing bracket followed
// directly by a double quote would end it early. The limits in it are written by hand and must be
// changed together with the checks in parseArgs, such as 1 to 100 for --seeds.
const char* helpText() {
    return R"(Usage: brasquel [options]

Plays Brasquel in a window. The same program runs headless for tests, replays and benchmarks.
A flag's value follows it, never empty: a folder or file left empty would stand for the default one.

  --help                 this text
  --headless             no window and no audio device; fixed frame time of 1/60 s, as fast as possible
                         (about 60 frames a second while a reply from the ad service is awaited)
  --data-dir DIR         folder of the settings store and written files
                         (default: $XDG_DATA_HOME/brasquel, else ~/.local/share/brasquel)
  --assets DIR           folder of the game's assets (default: the assets folder of the build's source tree);
                         it must hold at least one of levels/, prefabs/, art/, sounds/, skeletons/, fonts/
  --seed N               seed of the one random generator every random draw comes from, a whole number from 0
                         to 18446744073709551615 (default: from the clock)
  --lang CODE            device language, e.g. en or es (default: from the locale of the environment)
  --country CODE         device country, e.g. US or AR (default: from the locale of the environment)
  --clock YYYY-MM-DDTHH:MM:SS
                         local wall clock at start, from 1970 on; it then advances with the run's time
  --scene NAME           start in this scene instead of the first one
  --level N              play level number N (1 is the first, up to the length of the level list; with
                         --level-file up to 144): stored as the level to play before the game starts; in the
                         scene BonusLevel it plays the force-driven level "levels/Level N", which must exist
  --level-file FILE      play this Tiled map (a file, else a resource path such as levels/hero_chest.tmj) as the
                         level, whatever the level list holds
  --script FILE          a JSON array of timed actions, each {"at": seconds, ACTION}, or a replay
                         {"level": MAP, "expect": "WIN"|"LOSE", "actions": [...]} that also plays its level
                         (a listed map as its number in the list, unless --level names another);
                         ACTION is one of
                           "tap": NAME            press and release at the centre of the named object
                           "tap_at": [x, y]       press and release at a point in world units
                           "swipe": [[x1, y1], [x2, y2]], "duration": S   drag from one point to the other
                           "press": NAME          press and release on the named UI button
                           "back": true           the device back key
                           "advance_clock": S     add S seconds to the wall clock
                           "screenshot": FILE     write the screen to a PNG file
                         every time (at, duration, advance_clock) is 0 to 86400 seconds (a day), points
                         are finite numbers
  --until WHAT           end the run once the active scene is WHAT, or the level reaches the state WHAT
                         (BEGIN, PLAYING, WIN, LOSE), or END: the end panel is up and the outcome stored
  --max-seconds S        end the run after S seconds of game time, 0 to 86400 (a day)
  --report FILE          at the end, write a JSON report: scene, time, frames, store, and what the game adds
  --trace FILE           write JSON lines of notable events as they happen
  --screenshot FILE      at the end, write the screen to a PNG file (works headless)
  --check-levels         load every level of the level list headless, report each error on standard error
                         and a one-line summary; exit code 1 when any level has an error
  --export-tiled-types FILE
                         write the object types Tiled offers (templates and components with their properties)
  --solve LEVEL          play a level (a number of the level list, or a map as --level-file takes it; with
                         --level-file, LEVEL is the number it plays as) headless for every sequence of moves:
                         each pin tapped in every order, each rope cut, a short and a long wait between moves;
                         prints WIN or LOSE and why for each sequence, then a JSON summary (see docs/levels.md)
  --seeds N              --solve: seeds each sequence is played on, 1 to 100 (default 5)
  --jobs N               --solve: plays at once, 1 to 256 (default: one per core)
  --json FILE            --solve: write the JSON summary to FILE instead of standard output
  --write-replay FILE    --solve: write the shortest winning sequence as a replay that expects WIN
  --ad-service URL       the ad service that gives the placement plan and campaigns: an https:// address
                         (plain http:// only on this machine: localhost, 127.0.0.1, [::1]), none for no ads
                         (the default), or demo for the demo service run inside the game on 127.0.0.1; ads
                         (banners, interstitials, rewarded videos for the triple reward, the skip and a heart)
                         show as the service's plan says, and none while it gives no plan
  --ad-ca FILE           certificates (PEM) to trust for the ad service instead of the system's, as for a
                         brasquel-adservice started by hand

Exit codes: 0 finished, 1 runtime error (a level that does not load among them), 2 bad arguments or script
(a level number, level file or assets folder that is not there among them).
)";
}

// A variable that is set but empty counts as unset; otherwise an empty XDG_DATA_HOME would give
// /brasquel at the root. With XDG_DATA_HOME=/d the result is /d/brasquel, with only HOME=/h it is
// /h/.local/share/brasquel, and with neither it is a folder relative to the current directory. The
// folder is only named here, not created.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/brasquel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/brasquel";
    return "brasquel-data";
}

namespace {

// The whole text as one number of type T, as std::from_chars reads it: no spaces, no plus sign,
// nothing after it, and false when it does not fit T.
template <class T>
bool readWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* last = text.data() + text.size();
    // Given 12x, the reader stops at the x without an error, so only the comparison with the end
    // refuses it. By then 12 has already been written to the output, so callers may use that value
    // only when the result is true.
    auto [end, ec] = std::from_chars(text.data(), last, out);
    return ec == std::errc() && end == last;
}

// "YYYY-MM-DDTHH:MM:SS" with every digit there, from 1970 on, seconds 0 to 59: the clock reader
// alone lets spaces, signs and short fields through.
bool clockShaped(std::string_view text) {
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    // Equal length comes first, because the loop below uses one index for both texts and the
    // substrings after it count on fixed places.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        // A d in the shape stands for a digit and any other character for itself, so 2024-01-02
        // 12:00:00 fails at index 10, where the T is due.
        if (shape[i] == 'd' ? !digit : text[i] != shape[i]) return false;
    }
    int year = 0, second = 0;
    // The year sits at index 0 and the seconds at index 17. Year 1969 and second 60 are refused
    // here; month, day, hour and minute have only been checked for being digits.
    return readWhole(text.substr(0, 4), year) && year >= 1970 && readWhole(text.substr(17, 2), second) &&
           second <= 59;
}

}  // namespace

// Starts at index 1, as index 0 is the program's name. The first problem sets the error text and
// returns nullopt, so later arguments are not looked at; on success the error text is left as it
// was. Branches simply assign, so in --level 3 --level 5 the 5 counts.
std::optional<RunnerOptions> parseArgs(int argc, const char* const* argv, std::string& error) {
    RunnerOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // The flag's value: there, not empty (an empty folder or file would stand for the default one,
        // the player's own store among them) and not the next flag.
        auto value = [&](std::string& out, const std::string& what) -> bool {
            if (i + 1 >= argc) {
                error = flag + " needs " + what;
                return false;
            }
            std::string_view v = argv[i + 1];
            if (v.empty()) {
                error = flag + " takes " + what + ", got an empty value";
                return false;
            }
            // Only two dashes mark a flag. A value of -1 for --level therefore passes here and is
            // refused later for being below 1.
            if (v.substr(0, 2) == "--") {
                error = flag + " takes " + what + ", got the flag " + inQuotes(v);
                return false;
            }
            // The index moves on only once the value has been accepted, and the loop's own step
            // then lands on the next flag.
            out = argv[++i];
            return true;
        };
        // Sets the message and hands back nullopt, so a branch can refuse its value and leave
        // parseArgs in a single return statement.
        auto refuse = [&](const std::string& what, const std::string& got) {
            error = flag + " takes " + what + ", got " + inQuotes(got);
            return std::nullopt;
        };
        std::string s;
        // Asking for help does not end the walk, so a wrong flag after it is still reported as an
        // error.
        if (flag == "--help" || flag == "-h") o.help = true;
        else if (flag == "--headless") o.headless = true;
        else if (flag == "--data-dir") { if (!value(o.dataDir, "a folder")) return std::nullopt; }
        else if (flag == "--assets") { if (!value(o.assetsDir, "a folder")) return std::nullopt; }
        else if (flag == "--seed") {
            // The same wording serves both a missing value and a bad one, and its upper limit
            // comes from the type that the number is read into.
            const std::string what = "a whole number from 0 to " +
                                     std::to_string(std::numeric_limits<std::uint64_t>::max());
            if (!value(s, what)) return std::nullopt;
            std::uint64_t n = 0;
            if (!readWhole(s, n)) return refuse(what, s);
            o.seed = n;
        } else if (flag == "--lang") { if (!value(o.lang, "a language code")) return std::nullopt; }
        else if (flag == "--country") { if (!value(o.country, "a country code")) return std::nullopt; }
        else if (flag == "--clock") {
            const std::string what = "YYYY-MM-DDTHH:MM:SS, a moment of the local calendar from 1970 on";
            if (!value(s, what)) return std::nullopt;
            if (clockShaped(s)) o.clock = engine::Clock::parseLocal(s);
            if (!o.clock) return refuse(what, s);
        } else if (flag == "--scene") { if (!value(o.scene, "a scene name")) return std::nullopt; }
        else if (flag == "--level") {
            const std::string what = "a level number of 1 or more";
            if (!value(s, what)) return std::nullopt;
            int n = 0;
            // No level list is at hand here, so this cannot tell whether the level exists; it only
            // holds the number between 1 and 1000000.
            if (!readWhole(s, n) || n < 1 || n > 1000000) return refuse(what, s);
            o.level = n;
        } else if (flag == "--level-file") { if (!value(o.levelFile, "a map file")) return std::nullopt; }
        else if (flag == "--script") { if (!value(o.script, "a script file")) return std::nullopt; }
        else if (flag == "--until") { if (!value(o.until, "a scene or a level state")) return std::nullopt; }
        else if (flag == "--max-seconds") {
            if (!value(s, kSecondsRange)) return std::nullopt;
            double d = 0;
            // For a double, the reader also accepts inf and nan, as std::from_chars does, so the
            // range test is needed even after a successful read.
            if (!readWhole(s, d) || !acceptableSeconds(d)) return refuse(kSecondsRange, s);
            o.maxSeconds = d;
        } else if (flag == "--report") { if (!value(o.report, "a file")) return std::nullopt; }
        else if (flag == "--trace") { if (!value(o.trace, "a file")) return std::nullopt; }
        else if (flag == "--screenshot") { if (!value(o.screenshot, "a file")) return std::nullopt; }
        else if (flag == "--check-levels") o.checkLevels = true;
        else if (flag == "--export-tiled-types") { if (!value(o.exportTiledTypes, "a file")) return std::nullopt; }
        else if (flag == "--solve") { if (!value(o.solve, "a level number or a map file")) return std::nullopt; }
        else if (flag == "--seeds" || flag == "--jobs") {
            const bool seeds = flag == "--seeds";
            const std::string what = seeds ? "a whole number from 1 to 100" : "a whole number from 1 to 256";
            if (!value(s, what)) return std::nullopt;
            int n = 0;
            // Both flags share this branch and differ in their upper limit, so --jobs 200 is taken
            // and --seeds 200 refused. The limit appears here and in the wording above, and the
            // two must agree.
            if (!readWhole(s, n) || n < 1 || n > (seeds ? 100 : 256)) return refuse(what, s);
            if (seeds) o.seeds = n;
            else o.jobs = n;
        } else if (flag == "--json") { if (!value(o.solveJson, "a file")) return std::nullopt; }
        else if (flag == "--write-replay") { if (!value(o.writeReplay, "a file")) return std::nullopt; }
        else if (flag == "--ad-service") {
            const std::string what = "an https:// address, none or demo";
            if (!value(s, what)) return std::nullopt;
            if (s != "none" && s != "demo") {
                // An empty answer from the checker means that it has no objection; otherwise its
                // reason is added to the message. The words none and demo are not addresses and so
                // skip the check.
                if (std::string why = ads::checkAdServiceUrl(s); !why.empty()) {
                    error = flag + " takes " + what + ", got " + inQuotes(s) + ": " + why;
                    return std::nullopt;
                }
            }
            o.adService = s;
        } else if (flag == "--ad-ca") { if (!value(o.adCa, "a certificate file")) return std::nullopt; }
        else {
            // There are no positional arguments, so a stray file name ends here. So does --seed=5,
            // because the whole argument is compared with the flag names and a value has to be an
            // argument of its own.
            error = "unknown argument " + inQuotes(flag) + " (see --help)";
            return std::nullopt;
        }
    }
    // The solver's own flags mean nothing to a run, and a run's script or state to wait for means
    // nothing to the solver, which makes up its own.
    const bool solverFlag = o.seeds || o.jobs || !o.solveJson.empty() || !o.writeReplay.empty();
    // This has to wait for the end of the loop, since --seeds may stand before --solve on the
    // line.
    if (o.solve.empty() && solverFlag) {
        error = "--seeds, --jobs, --json and --write-replay go with --solve";
        return std::nullopt;
    }
    // Flags not listed here, such as --level-file, --assets and --seed, may go with --solve. The
    // condition and the message name the same ten flags, so a new one belongs in both.
    if (!o.solve.empty() && (!o.script.empty() || !o.until.empty() || o.maxSeconds || o.checkLevels ||
                             !o.exportTiledTypes.empty() || !o.scene.empty() || o.level || !o.report.empty() ||
                             !o.trace.empty() || !o.screenshot.empty())) {
        error = "--solve plays the level itself: it takes none of --script, --until, --max-seconds, --scene, "
                "--level, --report, --trace, --screenshot, --check-levels, --export-tiled-types";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
