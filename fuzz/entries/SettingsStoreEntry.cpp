/*
 * Writes the input as a settings file, opens a store on it, reads each entry as a number and as
 * text, then sets a key and saves.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzEntries.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace fuzzing {

void openSettingsStore(const std::uint8_t* data, std::size_t size) {
    // A folder of this process's own: a store found broken is moved aside next to the file.
    static const std::filesystem::path folder = [] {
        char tmpl[] = "/tmp/brasquel-fuzz-store-XXXXXX";
        const char* made = mkdtemp(tmpl);
        return std::filesystem::path(made ? made : "/tmp/brasquel-fuzz-store");
    }();
    // Emptied for each input, so that nothing an earlier one left in the folder is seen by this
    // one.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path file = folder / "settings.db";
    {
        // The inner block closes the stream, so the bytes are in the file before the store opens
        // it.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Log log;
    engine::SettingsStore store(file, log);
    for (auto& [key, value] : store.entries()) {
        store.GetInt(key);
        store.GetString(key);
    }
    store.SetInt("fuzz", 1);
    store.Save();
}

}  // namespace fuzzing
