#pragma once
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Log;

// Finds assets by resource path ("Images/InGame/Background/fondo_1") under the assets folder.
// A path may name the file with or without its extension; a missing resource gives an empty
// result and one log line (once per path).
class Resources {
public:
    Resources(std::filesystem::path root, Log& log);
    const std::filesystem::path& root() const { return root_; }

    std::optional<std::filesystem::path> find(const std::string& path,
                                              std::initializer_list<const char*> extensions) const;
    std::optional<std::string> loadText(const std::string& path,
                                        std::initializer_list<const char*> extensions = {".json", ".txt"}) const;
    std::optional<nlohmann::json> loadJson(const std::string& path,
                                           std::initializer_list<const char*> extensions = {".json"}) const;
    void reportMissing(const std::string& path, const char* what) const;

private:
    std::filesystem::path root_;
    Log& log_;
    mutable std::set<std::string> reported_;
};

}  // namespace engine
