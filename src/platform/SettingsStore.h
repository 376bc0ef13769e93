#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Log;

// Integer and string values by key over SQLite. Writes stay in memory until Save(), which
// writes them in one transaction, so a process killed at any moment leaves the last saved state.
class SettingsStore {
public:
    using Value = std::variant<int, std::string>;
    SettingsStore(std::filesystem::path file, Log& log);
    ~SettingsStore();

    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    bool Save();  // the flush

    std::map<std::string, Value> entries() const;  // what a read would see now, for reports

private:
    std::filesystem::path file_;
    Log& log_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
