#include "platform/SettingsStore.h"

namespace engine {
SettingsStore::SettingsStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {}
SettingsStore::~SettingsStore() = default;
int SettingsStore::GetInt(const std::string& key, int d) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<int>(it->second)) return d;
    return std::get<int>(it->second);
}
std::string SettingsStore::GetString(const std::string& key, const std::string& d) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return d;
    return std::get<std::string>(it->second);
}
void SettingsStore::SetInt(const std::string& key, int v) { values_[key] = v; }
void SettingsStore::SetString(const std::string& key, const std::string& v) { values_[key] = v; }
bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }
void SettingsStore::DeleteKey(const std::string& key) { values_.erase(key); }
void SettingsStore::DeleteAll() { values_.clear(); }
bool SettingsStore::Save() { return true; }
std::map<std::string, SettingsStore::Value> SettingsStore::entries() const { return values_; }
}  // namespace engine
