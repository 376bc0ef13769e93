#include "platform/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(fs::path root, Log& log) : root_(std::move(root)), log_(log) {}

std::optional<fs::path> Resources::find(const std::string& path,
                                        std::initializer_list<const char*> extensions) const {
    if (path.empty() || path.find("..") != std::string::npos) return std::nullopt;
    std::string rel = path.front() == '/' ? path.substr(1) : path;
    std::error_code ec;
    // Pictures, sounds and fonts are kept in their own folders of the assets; a resource path
    // names them without the folder, as the game asks for them.
    for (const char* folder : {"", "art/", "sounds/", "fonts/"}) {
        fs::path base = root_ / (folder + rel);
        if (base.has_extension() && fs::is_regular_file(base, ec)) return base;
        for (const char* ext : extensions) {
            fs::path p = base;
            p += ext;
            if (fs::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

void Resources::reportMissing(const std::string& path, const char* what) const {
    if (reported_.insert(path).second) log_.error(std::string("missing ") + what + " resource \"" + path + "\"");
}

std::optional<std::string> Resources::loadText(const std::string& path,
                                               std::initializer_list<const char*> extensions) const {
    auto file = find(path, extensions);
    if (!file) {
        reportMissing(path, "text");
        return std::nullopt;
    }
    std::ifstream in(*file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in && !in.eof()) {
        log_.error("cannot read \"" + file->string() + "\"");
        return std::nullopt;
    }
    return ss.str();
}

std::optional<nlohmann::json> Resources::loadJson(const std::string& path,
                                                  std::initializer_list<const char*> extensions) const {
    auto text = loadText(path, extensions);
    if (!text) return std::nullopt;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        log_.error("resource \"" + path + "\" is not valid JSON");
        return std::nullopt;
    }
    return j;
}

}  // namespace engine
