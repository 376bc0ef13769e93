/*
 * Holds the tables that pair the level's quest and spawn enumerators with their text names, and
 * looks up a quest's name through them.
 */
#include "play/LevelRoot.h"

const std::vector<std::pair<std::string, LevelRoot::QUEST_TYPE>>& engine::EnumNames<LevelRoot::QUEST_TYPE>::list() {
    using Q = LevelRoot::QUEST_TYPE;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A new enumerator needs its own entry here.
    static const std::vector<std::pair<std::string, Q>> names{{"NONE", Q::NONE},
                                                              {"COLLECT", Q::COLLECT},
                                                              {"KILL", Q::KILL},
                                                              {"SAVE_HOSTAGE", Q::SAVE_HOSTAGE},
                                                              {"OPEN_CHEST", Q::OPEN_CHEST},
                                                              {"ALL", Q::ALL}};
    return names;
}

const std::vector<std::pair<std::string, LevelRoot::SPAWNTYPE>>& engine::EnumNames<LevelRoot::SPAWNTYPE>::list() {
    using S = LevelRoot::SPAWNTYPE;
    // Each name is tied to its enumerator explicitly, so the order of entries does not set the
    // values.
    static const std::vector<std::pair<std::string, S>> names{
        {"WATER", S::WATER}, {"LAVA", S::LAVA}, {"STONE", S::STONE}, {"GEMS", S::GEMS}, {"GAS", S::GAS}};
    return names;
}

const char* LevelRoot::questName(QUEST_TYPE q) { return engine::enumName(q, "NONE"); }
