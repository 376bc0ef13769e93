#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "platform/Vec2.h"

namespace engine {
class Engine;
class GameObject;
}

namespace app {

// Plays the game frame by frame, feeding a script's actions through the real input path,
// and ends the run on --until / --max-seconds / a closed window, with a report.
class Runner {
public:
    Runner(engine::Engine& engine, RunnerOptions options);

    // Game layers add the states --until can wait for and their objects of the report.
    void addUntil(const std::string& name, std::function<bool()> reached);
    void addReportSection(const std::string& key, std::function<nlohmann::json()> section);
    // A state the run cannot go on from, checked after every frame: its title and reason when it
    // has come. Headless the run then ends; a window shows the reason until it is closed or the
    // player leaves through the notice's BACK button or the back key. Either way the exit code is
    // 1; the reason was logged where it arose.
    struct Fault {
        std::string title, reason;
    };
    void addFault(std::function<std::optional<Fault>()> check);

    // Exit code: 0 finished, 1 runtime error, 2 bad script.
    int run(std::vector<ScriptAction> script);
    nlohmann::json report() const;

private:
    struct Swipe {
        engine::Vec2 from, to;  // screen
        double start = 0, duration = 0;
    };
    bool perform(const ScriptAction& a);  // false when the action names nothing that exists
    bool untilReached() const;
    std::optional<Fault> checkFaults();
    std::optional<engine::Vec2> worldToScreen(engine::Vec2 world) const;
    std::optional<engine::Vec2> centreOnScreen(const engine::GameObject& o, bool uiOnly) const;
    void feedSwipe();

    engine::Engine& engine_;
    RunnerOptions options_;
    std::map<std::string, std::function<bool()>> untils_;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections_;
    std::vector<std::function<std::optional<Fault>()>> faults_;
    bool faulted_ = false;     // a fault has come, or a script action could not be carried out
    bool faultShown_ = false;  // a fault has come
    std::optional<Swipe> swipe_;
    std::string failure_;
};

}  // namespace app
