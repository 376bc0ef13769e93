#pragma once
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Log;

// Finds assets by resource path ("Images/InGame/Background/fondo_1") under the assets folder.
// A path may name the file with or without its extension, and may begin with one "/"; a missing
// resource gives an empty result and one log line (once per path). Paths come from data, so one
// that leads outside the assets folder (absolute, climbing out with "..", or through a symbolic
// link that points out) is refused the same way, with its own log line.
class Resources {
public:
    Resources(std::filesystem::path root, Log& log);
    const std::filesystem::path& root() const { return root_; }

    // The resource path made relative to `folder` of the assets and lexically normal; nullopt,
    // with one log line, when it leads outside that folder. Symbolic links are checked by find.
    std::optional<std::filesystem::path> inside(const std::string& path, const std::string& folder = "") const;

    std::optional<std::filesystem::path> find(const std::string& path,
                                              std::initializer_list<const char*> extensions) const;
    std::optional<std::string> loadText(const std::string& path,
                                        std::initializer_list<const char*> extensions = {".json", ".txt"}) const;
    // The whole text of a file that find gave; nullopt, with one log line, when it cannot be read.
    std::optional<std::string> readFound(const std::filesystem::path& file) const;
    std::optional<nlohmann::json> loadJson(const std::string& path,
                                           std::initializer_list<const char*> extensions = {".json"}) const;
    void reportMissing(const std::string& path, const char* what) const;

private:
    bool underRoot(const std::filesystem::path& file) const;
    void reportRefused(const std::string& path, const std::string& folder) const;

    std::filesystem::path root_;
    Log& log_;
    mutable std::set<std::string> reported_;
    // Resolving links walks the disk a step at a time; a level asks for the same files again and again.
    mutable std::optional<std::filesystem::path> realRoot_;
    mutable std::map<std::string, bool> underRoot_;
};

}  // namespace engine
