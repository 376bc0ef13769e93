#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace engine {

class Log;

// Integer and string values by key over SQLite. Writes stay in memory until Save(), which
// writes them in one transaction, so a process killed at any moment leaves the last saved state;
// closing the store saves what is still pending. While a Batch is open, Save() only notes that a
// save is due: changes that belong together then land in one transaction when it closes.
// A file that is not a readable store is moved aside and a fresh store started; if no store can
// be created at all, values live in memory only and Save() fails.
class SettingsStore {
public:
    using Value = std::variant<int, std::string>;
    SettingsStore(std::filesystem::path file, Log& log);
    ~SettingsStore();  // saves what is pending: only a killed process loses unsaved writes
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key holding the other kind reads as the default.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // The flush; false (and the changes kept pending) when the file could not be written. Inside a
    // batch it is held for the batch's end, and false only when there is no file to write to.
    bool Save();

    // Holds every Save() asked for while it is open and makes them one save when the outermost
    // open batch closes; with no save asked for, closing writes nothing. Batches nest.
    class Batch {
    public:
        explicit Batch(SettingsStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

    std::map<std::string, Value> entries() const;  // what a read would see now, for reports

private:
    struct DbClose {
        void operator()(sqlite3* db) const;
    };
    using Db = std::unique_ptr<sqlite3, DbClose>;

    enum class Opened { Ok, Broken, Unavailable };
    Opened openStore(std::string& why);  // opens file_ and loads it into values_
    bool setAside(std::filesystem::path& aside, std::string& why);
    bool write();  // one transaction of everything pending

    std::filesystem::path file_;
    Log& log_;
    Db db_;                                               // null: memory only
    std::map<std::string, Value> values_;                 // what reads see
    std::map<std::string, std::optional<Value>> pending_;  // unsaved sets; nullopt is a delete
    bool pendingClear_ = false;                           // DeleteAll since the last save
    bool saveFailureLogged_ = false;
    int openBatches_ = 0;
    bool saveHeld_ = false;  // a Save() came while a batch was open
};

}  // namespace engine
