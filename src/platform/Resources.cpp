/*
 * Turns resource paths into files under the assets folder and reads them as text or JSON. A path
 * goes through inside, which judges its spelling alone, then find, which tries folders and
 * extensions on disk, then underRoot, which follows symbolic links. loadJson builds on loadText,
 * which builds on find and readFound. Failures come back as nullopt, and reported_ is shared by
 * the refused and the missing reports, so a path gets one such line in total.
 */
#include "platform/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(fs::path root, Log& log) : root_(std::move(root)), log_(log) {}

// Works on the text of the path without touching the disk. One leading "/" is dropped, so
// "/art/a.png" is accepted as "art/a.png", while "//a.png" is still absolute after that and is
// refused.
std::optional<fs::path> Resources::inside(const std::string& path, const std::string& folder) const {
    std::string rel = !path.empty() && path.front() == '/' ? path.substr(1) : path;
    fs::path normal = fs::path(rel).lexically_normal();
    fs::path base = fs::path(folder).lexically_normal();
    bool outside = rel.find('\0') != std::string::npos || normal.is_absolute() || normal.has_root_name();
    if (!outside && !folder.empty()) {
        // With folder "art", "art/../x.png" is first normalised to "x.png", which relative to
        // "art" is "../x.png" and so lies outside.
        fs::path within = normal.lexically_relative(base);
        outside = within.empty() || *within.begin() == "..";
        if (!outside) normal = base / within;
    }
    if (!outside && !normal.empty() && *normal.begin() == "..") outside = true;
    if (outside) {
        reportRefused(path, folder);
        return std::nullopt;
    }
    return normal;
}

// Whether `file`, with every symbolic link on the way resolved, still lies in the assets folder.
bool Resources::underRoot(const fs::path& file) const {
    // Both answers, yes and no, are remembered per file. A failure to resolve gives false but is
    // not stored, so the next call tries again.
    auto known = underRoot_.find(file.native());
    if (known != underRoot_.end()) return known->second;
    std::error_code ec;
    if (!realRoot_) {
        fs::path root = fs::weakly_canonical(root_, ec);
        if (ec) return false;
        realRoot_ = std::move(root);
    }
    fs::path real = fs::weakly_canonical(file, ec);
    if (ec) return false;
    fs::path rel = real.lexically_relative(*realRoot_);
    bool under = !rel.empty() && *rel.begin() != "..";
    underRoot_.emplace(file.native(), under);
    return under;
}

void Resources::reportRefused(const std::string& path, const std::string& folder) const {
    std::string where = folder.empty() ? "the assets folder" : "the folder \"" + folder + "\" of the assets";
    if (reported_.insert(path).second)
        log_.error("refused resource path \"" + path + "\": it leads outside " + where);
}

std::optional<fs::path> Resources::find(const std::string& path,
                                        std::initializer_list<const char*> extensions) const {
    if (path.empty()) return std::nullopt;
    auto rel = inside(path);
    if (!rel) return std::nullopt;
    std::error_code ec;
    auto accept = [&](const fs::path& file) -> std::optional<fs::path> {
        if (underRoot(file)) return file;
        reportRefused(path, "");
        return std::nullopt;
    };
    // Pictures, sounds and fonts are kept in their own folders of the assets; a resource path
    // names them without the folder, as the game asks for them.
    for (const char* folder : {"", "art/", "sounds/", "fonts/"}) {
        // The first regular file found decides: if accept refuses it, later folders are not tried.
        fs::path base = root_ / (folder + rel->generic_string());
        if (base.has_extension() && fs::is_regular_file(base, ec)) return accept(base);
        for (const char* ext : extensions) {
            fs::path p = base;
            // The extension is appended, not swapped: "level.1" becomes "level.1.json".
            p += ext;
            if (fs::is_regular_file(p, ec)) return accept(p);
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
        // If find already refused this path, reported_ holds it and this adds no second line.
        reportMissing(path, "text");
        return std::nullopt;
    }
    return readFound(*file);
}

std::optional<std::string> Resources::readFound(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    if (!in && !in.eof()) {
        log_.error("cannot read \"" + file.string() + "\"");
        return std::nullopt;
    }
    return ss.str();
}

std::optional<nlohmann::json> Resources::loadJson(const std::string& path,
                                                  std::initializer_list<const char*> extensions) const {
    auto text = loadText(path, extensions);
    if (!text) return std::nullopt;
    // The false turns exceptions off, so bad JSON comes back as a discarded value.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        log_.error("resource \"" + path + "\" is not valid JSON");
        return std::nullopt;
    }
    return j;
}

}  // namespace engine
