/*
 * Reads the level list into resource paths and loads single levels by their index in it. Problems
 * go through one helper, which logs them and hands them to the caller.
 */
#include "session/LevelList.h"

#include "platform/Engine.h"
#include "platform/Resources.h"
#include "session/LevelLoader.h"

namespace session {

namespace {

// Logs first, because the error is moved into `errors` afterwards; `errors` may be null.
void report(engine::Engine& engine, engine::PrefabError e, std::vector<engine::PrefabError>* errors) {
    engine.log().error(e.describe());
    if (errors) errors->push_back(std::move(e));
}

}  // namespace

std::optional<LevelList> LevelList::Load(engine::Engine& engine, std::vector<engine::PrefabError>* errors) {
    if (!engine.resources().find(kPath, {})) {
        report(engine, {kPath, "", "", "the level list is missing"}, errors);
        return std::nullopt;
    }
    auto text = engine.resources().loadText(kPath);
    // Parsing with exceptions off gives a discarded value for malformed text, which is no array,
    // so unreadable and malformed lists both end in the check below.
    auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_array()) {
        report(engine, {kPath, "", "", "the level list must be a JSON array of map file names"}, errors);
        return std::nullopt;
    }
    LevelList list;
    bool ok = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_string() || j[i].get<std::string>().empty()) {
            report(engine, {kPath, "", "", "entry " + std::to_string(i) + " is not a file name: " + j[i].dump()},
                   errors);
            // The loop goes on so that each bad entry is reported, but one is enough to reject the
            // list: skipping it would shift the index of every level after it.
            ok = false;
            continue;
        }
        list.files_.push_back("levels/" + j[i].get<std::string>());
    }
    if (!ok) return std::nullopt;
    return list;
}

engine::GameObject* loadLevel(engine::Engine& engine, int index, std::vector<engine::PrefabError>* errors) {
    auto list = LevelList::Load(engine, errors);
    if (!list) return nullptr;
    // An empty list rejects every index; the message treats it apart, as size() - 1 would wrap
    // around.
    if (index < 0 || static_cast<std::size_t>(index) >= list->size()) {
        report(engine,
               {LevelList::kPath, "", "",
                "no level of index " + std::to_string(index) +
                    (list->size() == 0 ? std::string(": the list is empty")
                                       : ": the list has " + std::to_string(list->size()) + " levels, indices 0 to " +
                                             std::to_string(list->size() - 1))},
               errors);
        return nullptr;
    }
    return loadLevelFile(engine, list->files()[static_cast<std::size_t>(index)], errors);
}

}  // namespace session
