/*
 * Settles which map a level option means and finds that map's number in the level list. The second
 * step compares text exactly, so it relies on the first having turned a disk path under the assets
 * into its resource path.
 */
#include "app/LevelFileChoice.h"

#include <cstdio>
#include <filesystem>

#include "app/InQuotes.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "session/LevelList.h"

namespace app {

namespace fs = std::filesystem;

int chooseLevelFile(engine::Engine& engine, const std::string& levelFile, std::string& chosen) {
    std::error_code ec;
    fs::path file = levelFile;
    if (fs::is_regular_file(file, ec)) {
        fs::path whole = fs::weakly_canonical(fs::absolute(file), ec);
        fs::path assets = fs::weakly_canonical(engine.config().assetsDir, ec);
        fs::path relative = whole.lexically_relative(assets);
        // With assets in /g/assets, /g/assets/levels/a.tmj becomes levels/a.tmj, while /g/b.tmj
        // gives ../b.tmj and so keeps its absolute path.
        bool underAssets = !assets.empty() && !relative.empty() && *relative.begin() != "..";
        chosen = underAssets ? relative.generic_string() : fs::absolute(file).lexically_normal().string();
        return 0;
    }
    if (engine.resources().find(levelFile, {".tmj"})) {
        chosen = levelFile;
        return 0;
    }
    std::fprintf(stderr, "brasquel: no level map %s (neither a file nor under the assets)\n", inQuotes(levelFile).c_str());
    return 2;
}

std::optional<int> listedLevelNumber(engine::Engine& engine, const std::string& chosen) {
    if (!engine.resources().find(session::LevelList::kPath, {})) return std::nullopt;
    auto list = session::LevelList::Load(engine);
    if (!list) return std::nullopt;
    const auto& files = list->files();
    // Files count from 0 and levels from 1, hence the added one.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i] == chosen) return static_cast<int>(i) + 1;
    return std::nullopt;
}

}  // namespace app
