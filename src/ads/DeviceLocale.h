#pragma once
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace ads {

// The device's country as the ad service is told it: the first two characters upper-cased, "00"
// when there are fewer than two.
std::string paisFromLocale(std::string_view country);
// The device's language the same way, lower-cased.
std::string idiomaFromLocale(std::string_view language);

// Both from the running engine's device (its --country and --lang, else the environment's locale).
std::string getPaisAndroid(engine::Engine& engine);
std::string getIdiomaAndroid(engine::Engine& engine);

}  // namespace ads
